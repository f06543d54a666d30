// The invoice format screen's state and flows: the templates and their HTML from the server,
// choosing one, printing it, saving it as the default and sharing its link.
#include "invoices/ui/templates/invoice_format_view.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/platform/channels.h"
#include "core/platform/html_to_pdf.h"
#include "core/platform/print_dialog.h"
#include "core/platform/share_service.h"
#include "core/runtime/app_context.h"
#include "core/session/session_context.h"
#include "core/state/provider_container.h"
#include "core/state/provider_error.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/row_wrap.h"
#include "invoices/logic/invoice_format_rules.h"
#include "invoices/logic/invoices_log.h"
#include "invoices/ui/templates/invoice_preview_box.h"
#include "invoices/ui/templates/invoice_template_row.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace orvella::invoices {

namespace {

// The page the print dialog opens on: A4 with 2 cm on every side.
QPageLayout initialPrintLayout()
{
    // The margins are in points, 72 to the inch: 2 cm / 2.54 * 72 = 56.69.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(56.69, 56.69, 56.69, 56.69),
                       QPageLayout::Point);
}

// The parameters are taken by value because the coroutine's frame must own them across the wait; a
// reference could outlive what the caller passed.
QCoro::Task<QByteArray> renderForPrint(QPointer<HtmlToPdf> renderer, QString html, QPageLayout layout)
{
    // The QPointer turns null if the renderer is destroyed between opening the dialog and laying
    // out a page. The exception then travels through the awaited task.
    if (!renderer)
        throw std::runtime_error("No HTML renderer is available.");
    // The server's document may reach the server itself (its pictures and styles), nothing else.
    QByteArray pdf = co_await renderer->render(std::move(html), std::move(layout), configuredServerOrigin());
    co_return pdf;
}

} // namespace

// ---- state ----------------------------------------------------------------------------------

InvoiceTemplateItem InvoiceFormatView::selectedTemplate() const
{
    // Returns a copy, so the result stays valid when m_templates is replaced by a later load.
    for (const InvoiceTemplateItem& item : m_templates)
        if (item.id == m_selectedTemplateId)
            return item;
    // The selected id may be missing from the list, for instance when the settings name a size
    // that availableTemplates lacks. The id then fills both of the first two fields.
    return { m_selectedTemplateId, m_selectedTemplateId, std::nullopt };
}

// Prefers the server's link for the selected template and falls back to one built on the client,
// so there is an answer even before loadTemplateData() has finished.
QString InvoiceFormatView::shareUrl() const
{
    // value() gives an empty string for an id with no stored link, which leads to the fallback
    // below.
    const QString stored = m_shareUrls.value(m_selectedTemplateId);
    if (!stored.isEmpty()) {
        const QString clean = extractCleanUrl(stored);
        // A stored link from which no address can be extracted counts as missing.
        if (!clean.isEmpty())
            return clean;
    }
    return clientShareUrl(requestSaleId(), m_selectedTemplateId);
}

void InvoiceFormatView::showNotice(bool success, const QString& text)
{
    m_notices->showOverlayNotice(success, text);
}

// ---- flows ----------------------------------------------------------------------------------

QCoro::Task<void> InvoiceFormatView::fetchInitialData()
{
    // The widget can be closed while a request is pending. self turns null then, and it has to be
    // tested after each co_await before a member is touched.
    QPointer<InvoiceFormatView> self(this);
    m_isLoading = true;
    m_errorMessage.reset();
    refresh();
    try {
        auto asking = m_apiRepo.getInvoiceSettings();
        const std::optional<InvoiceSettingsResponse> settings = co_await std::move(asking);
        if (!self)
            co_return;
        // No settings means the built-in list with invoice_1 selected; m_defaultTemplateId is left
        // as it was, so no template is newly marked as default.
        if (!settings) {
            m_templates = defaultInvoiceTemplates();
            m_selectedTemplateId = QStringLiteral("invoice_1");
        } else {
            // The stored size is both the default and the first selection; a missing one becomes
            // invoice_1.
            const QString chosen = settings->invoiceSize.value_or(QStringLiteral("invoice_1"));
            m_defaultTemplateId = chosen;
            m_selectedTemplateId = chosen;
            // A missing list and an empty list are treated alike, so the rows do not end up empty
            // because the server sent no templates.
            m_templates = settings->availableTemplates && !settings->availableTemplates->isEmpty()
                ? *settings->availableTemplates
                : defaultInvoiceTemplates();
        }
        // The rows are made from m_templates, so this has to follow the assignment above and come
        // before the requests that may refresh the screen.
        rebuildRows();
        if (m_saleId) {
            // Not awaited: a QCoro task starts running at once and goes on after its handle is
            // dropped. The HTML of the other templates therefore does not hold up the loading
            // state.
            fetchAllHtml();
            // This one is awaited, so m_isLoading stays true until the selected template has been
            // answered. Its exceptions are caught inside, so a failure there is logged and does
            // not become m_errorMessage.
            auto loading = loadTemplateData(m_selectedTemplateId);
            co_await std::move(loading);
        }
    } catch (...) {
        if (self)
            m_errorMessage = state::describeException(std::current_exception());
    }
    if (!self)
        co_return;
    m_isLoading = false;
    refresh();
}

QCoro::Task<void> InvoiceFormatView::fetchAllHtml()
{
    QPointer<InvoiceFormatView> self(this);
    auto asking = m_apiRepo.getAllInvoiceHtml(requestSaleId());
    const std::optional<AllInvoiceHtmlResponse> all = co_await std::move(asking);
    if (!self || !all || !all->data)
        co_return;
    // Merges into the cache instead of replacing it: ids absent from this answer keep the HTML
    // that loadTemplateData() may have stored meanwhile.
    for (auto it = all->data->cbegin(); it != all->data->cend(); ++it)
        m_htmlCache.insert(it.key(), it.value());
    refresh();
}

void InvoiceFormatView::onSelectTemplate(const QString& id)
{
    // Choosing the current template again does nothing, so it causes neither a repaint nor a
    // request.
    if (id == m_selectedTemplateId)
        return;
    m_selectedTemplateId = id;
    // Refreshing before the request shows the new selection immediately, with the client-built
    // link until the server's arrives.
    refresh();
    if (m_saleId)
        loadTemplateData(id);
}

// id is a copy because the coroutine uses it after suspending, when the caller's string may have
// changed or gone.
QCoro::Task<void> InvoiceFormatView::loadTemplateData(QString id)
{
    // The link decides, not the HTML: a template whose HTML came from fetchAllHtml() is still
    // asked for here, since that answer carries no link.
    if (m_shareUrls.contains(id))
        co_return;
    QPointer<InvoiceFormatView> self(this);
    try {
        auto asking = m_apiRepo.getSingleInvoiceHtml(requestSaleId(), false, id);
        const std::optional<SingleInvoiceHtmlResponse> answer = co_await std::move(asking);
        if (!self || !answer)
            co_return;
        // The answer is stored under the id that was asked for, so a selection made meanwhile does
        // not mix up the templates.
        if (keepTemplateAnswer(id, *answer))
            refresh();
    } catch (...) {
        qCWarning(lcInvoices).noquote() << QStringLiteral("Error loading template info for ") + id + QStringLiteral(": ")
                + state::describeException(std::current_exception());
    }
}

bool InvoiceFormatView::keepTemplateAnswer(const QString& id, const SingleInvoiceHtmlResponse& answer)
{
    // An empty document does not overwrite HTML that is already cached.
    if (answer.html && !answer.html->isEmpty())
        m_htmlCache.insert(id, *answer.html);
    if (!answer.shareUrl || answer.shareUrl->isEmpty())
        return false;
    m_shareUrls.insert(id, *answer.shareUrl);
    return true;
}

QCoro::Task<void> InvoiceFormatView::printSelectedInvoice()
{
    if (m_isPrinting || !m_saleId)
        co_return;
    QPointer<InvoiceFormatView> self(this);
    m_isPrinting = true;
    refresh();
    // The id is fixed here because the user may select another template during the waits; the
    // HTML, the cache entry and the job name must all belong to the same one.
    const QString templateId = m_selectedTemplateId;
    QString html = m_htmlCache.value(templateId);
    try {
        // The server is asked only when nothing is cached for this template.
        if (html.isEmpty()) {
            auto asking = m_apiRepo.getSingleInvoiceHtml(requestSaleId(), true, templateId);
            const std::optional<SingleInvoiceHtmlResponse> answer = co_await std::move(asking);
            if (!self)
                co_return;
            if (answer && answer->html && !answer->html->isEmpty()) {
                html = *answer->html;
                keepTemplateAnswer(templateId, *answer);
            }
        }
        if (html.isEmpty()) {
            showNotice(false, QStringLiteral("No content available to print"));
        } else {
            auto* dialog = m_context.service<PrintDialog>(QString::fromLatin1(channels::printDialog));
            if (!dialog)
                throw std::runtime_error("No print dialog is available.");
            QPointer<HtmlToPdf> renderer = m_context.service<HtmlToPdf>(QString::fromLatin1(channels::htmlToPdf));
            // The producer captures by value since the dialog may call it after this block's
            // locals have changed or gone, and with a new layout whenever it needs the pages
            // again.
            PrintDialog::LayoutProducer produce = [renderer, html](QPageLayout layout) {
                return renderForPrint(renderer, html, std::move(layout));
            };
            auto printing = dialog->printLaidOut(printJobName(templateId, m_saleId), initialPrintLayout(), std::move(produce));
            co_await std::move(printing);
        }
    } catch (...) {
        const QString error = state::describeException(std::current_exception());
        qCWarning(lcInvoices).noquote() << QStringLiteral("Error printing invoice: ") + error;
        if (self)
            showNotice(false, QStringLiteral("Print error: ") + error);
    }
    // Success, missing content and caught errors all meet here, so the flag is cleared on each of
    // these paths and printing can be tried again.
    if (!self)
        co_return;
    m_isPrinting = false;
    refresh();
}

QCoro::Task<void> InvoiceFormatView::saveAsDefault()
{
    if (m_isSavingDefault)
        co_return;
    QPointer<InvoiceFormatView> self(this);
    m_isSavingDefault = true;
    refresh();
    // Remembered before the wait, so the default becomes the template that was sent, even if the
    // selection has moved on by then.
    const QString chosen = m_selectedTemplateId;
    auto saving = m_apiRepo.updateInvoiceSettings(chosen);
    const bool saved = co_await std::move(saving);
    if (!self)
        co_return;
    m_isSavingDefault = false;
    // The default mark moves only after the server has accepted the change; otherwise the previous
    // default stays.
    if (saved) {
        m_defaultTemplateId = chosen;
        showNotice(true, QStringLiteral("Default invoice format updated!"));
    }
    refresh();
}

// Runs without suspending, so no QPointer guard is needed. Both kinds of failure are gathered in
// one string and then logged and shown in one place.
void InvoiceFormatView::shareInvoice()
{
    if (m_isSharing || !m_saleId)
        return;
    m_isSharing = true;
    refresh();
    auto* share = m_context.service<ShareService>(QString::fromLatin1(channels::share));
    QString failure;
    if (!share)
        failure = QStringLiteral("No share service is available.");
    else if (!share->shareText(shareInvoiceText(shareUrl(), m_invoiceNumber), shareInvoiceSubject(m_invoiceNumber)))
        failure = QStringLiteral("The link could not be shared.");
    if (!failure.isEmpty()) {
        qCWarning(lcInvoices).noquote() << QStringLiteral("Error sharing invoice: ") + failure;
        showNotice(false, QStringLiteral("Could not share: ") + failure);
    }
    m_isSharing = false;
    refresh();
}

void InvoiceFormatView::copyShareLink()
{
    if (!m_saleId)
        return;
    QGuiApplication::clipboard()->setText(shareUrl());
    showNotice(true, QStringLiteral("Invoice link copied to clipboard!"));
}

} // namespace orvella::invoices
