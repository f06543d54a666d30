/*
 * Builds the screen on which a user picks an invoice template, previews it, and makes it the
 * default or hands out one sale's invoice. The constructor builds the widgets first and then calls
 * fetchInitialData, which Retry calls again. Button clicks go to member actions, and refresh
 * copies the member state (loading, error, selection, default and running actions) into the
 * widgets, so a state change shows once refresh has run. The two panels are created once, and
 * arrange moves them between a side-by-side page and a single scrolling column as the width
 * changes.
 */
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
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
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

// The repositories' notices in the screen's loading overlay.
class OverlayNotices final : public crud::LoadingOverlayPort
{
public:
    // The overlay may be null, since each notice checks the pointer before using it; the notice is
    // then dropped.
    explicit OverlayNotices(ui::LoadingOverlay* overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override
    {
        if (m_overlay)
            m_overlay->show(status);
    }
    void dismissBusy() override
    {
        if (m_overlay)
            m_overlay->dismiss();
    }
    void showOverlayNotice(bool success, const QString& text) override
    {
        if (m_overlay)
            success ? m_overlay->showSuccess(text) : m_overlay->showError(text);
    }

private:
    // QPointer turns null by itself when the overlay is destroyed, so a notice that arrives after
    // that does nothing instead of using a dangling pointer. The overlay is not owned here.
    QPointer<ui::LoadingOverlay> m_overlay;
};

// Prefers the session held by the container's provider and falls back to the context's own one,
// both when there is no container and when the provider holds null. Callers here keep the result
// from the moment they are built.
ClientSession* sessionOf(AppContext& context)
{
    ClientSession* session = context.container ? context.container->read(crud::clientSessionProvider).state() : nullptr;
    return session ? session : context.sessionContext;
}

// Buttons left to right that wrap to further lines when the width is short.
class ButtonWrap final : public QWidget
{
public:
    explicit ButtonWrap(QWidget* parent)
        : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag a parent layout would not ask heightForWidth, and a second line of
        // buttons would get no room.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(QWidget* widget)
    {
        widget->setParent(this);
        m_widgets.append(widget);
    }
    bool hasHeightForWidth() const override { return true; }
    // Measures with the same widgets and the same gap of 8 as relayout, which passes true to place
    // them; the two calls must stay alike or the reserved height will not fit the rows.
    int heightForWidth(int width) const override { return placeInWrappingRows(visibleWidgets(), width, 8, false); }
    // The hints measure the rows at a sample width, 320 here and 120 for the minimum, because the
    // height depends on how many buttons fit on a line.
    QSize sizeHint() const override { return { 320, heightForWidth(320) }; }
    QSize minimumSizeHint() const override { return { 120, heightForWidth(120) }; }

    // Places the buttons again (after a label changed their widths).
    void relayout()
    {
        // The rows the width allows decide the height the layout must give.
        const int height = placeInWrappingRows(visibleWidgets(), width(), 8, true);
        // Changing the minimum height makes the parent layout run again, which can resize this
        // widget and lead back here. Setting it just on a real change lets that cycle settle.
        if (height != minimumHeight())
            setMinimumHeight(height);
    }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    QList<QWidget*> visibleWidgets() const
    {
        // isHidden tells whether a button itself was hidden, while isVisible would also be false
        // as long as the screen is not shown yet. The rows can therefore be measured before the
        // first show, and hidden buttons leave no gap.
        QList<QWidget*> shown;
        for (QWidget* widget : m_widgets)
            if (!widget->isHidden())
                shown.append(widget);
        return shown;
    }
    QList<QWidget*> m_widgets;
};

QLabel* label(const QString& text, QWidget* parent, const char* name = nullptr, bool bold = false)
{
    auto* widget = new QLabel(text, parent);
    if (name)
        widget->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
    }
    return widget;
}

// The style selects the frame by its object name because QLabel is a QFrame too: a plain QFrame
// rule would draw the border around each label inside the card.
QWidget* card(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("invoiceFormatCard"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("QFrame#invoiceFormatCard { border: 1px solid palette(mid); border-radius: 12px;"
                                        " background: palette(base); }"));
    return frame;
}

// An empty style leaves the platform's look in place; the "Set as Default" button starts that way,
// as refresh sets its style by state.
QPushButton* button(const QString& text, const char* name, QWidget* parent, const QString& style = {})
{
    auto* widget = new QPushButton(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setCursor(Qt::PointingHandCursor);
    if (!style.isEmpty())
        widget->setStyleSheet(style);
    return widget;
}

} // namespace

// m_apiRepo receives the raw pointer held by m_notices, so m_notices must be declared before it in
// the class: members are initialised in declaration order, whatever the order written here, and
// destroyed in reverse.
InvoiceFormatView::InvoiceFormatView(AppContext& context, std::optional<qint64> saleId,
                                     std::optional<QString> invoiceNumber, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_saleId(saleId)
    , m_invoiceNumber(std::move(invoiceNumber))
    , m_notices(std::make_unique<OverlayNotices>(context.overlay))
    , m_apiRepo(sessionOf(context), m_notices.get())
{
    setObjectName(QStringLiteral("invoiceFormatScreen"));
    // The widgets must exist before the fetch starts, because refresh writes to them without null
    // checks.
    buildPages();
    fetchInitialData();
}

InvoiceFormatView::~InvoiceFormatView() = default;

// ---- building -------------------------------------------------------------------------------

void InvoiceFormatView::buildPages()
{
    auto* layout = ui::column(this, {0, 0, 0, 0});
    // The order of adding matters: refresh opens the loading page as index 0 and the error page as
    // index 1. The content page is chosen by its pointer.
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    auto* loading = new QWidget(m_pages);
    loading->setObjectName(QStringLiteral("invoiceFormatLoading"));
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    auto* spinner = ui::endlessBar(loading);
    spinner->setFixedSize(160, 6);
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingLayout->addWidget(label(QStringLiteral("Loading formats..."), loading), 0, Qt::AlignHCenter);
    loadingLayout->addStretch();
    m_pages->addWidget(loading);

    auto* error = new QWidget(m_pages);
    error->setObjectName(QStringLiteral("invoiceFormatError"));
    auto* errorLayout = new QVBoxLayout(error);
    errorLayout->addStretch();
    auto* icon = label(QStringLiteral("\u26A0"), error);
    QFont big = icon->font();
    big.setPointSizeF(big.pointSizeF() * 3);
    icon->setFont(big);
    icon->setStyleSheet(QStringLiteral("color: #DC2626;"));
    errorLayout->addWidget(icon, 0, Qt::AlignHCenter);
    errorLayout->addWidget(label(QStringLiteral("Failed to load invoice formats"), error, nullptr, true), 0,
                           Qt::AlignHCenter);
    m_errorText = label(QString(), error, "invoiceFormatErrorText");
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(m_errorText, 0, Qt::AlignHCenter);
    auto* retry = button(QStringLiteral("\u21BB  Retry"), "invoiceFormatRetry", error);
    // Retry runs the same load as the constructor. Passing this as the context ends the connection
    // when the view is destroyed.
    connect(retry, &QPushButton::clicked, this, [this] { fetchInitialData(); });
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_pages->addWidget(error);

    // Holds the two arrangements of the same panels: index 0 is side by side, index 1 is the
    // single column. arrange relies on these numbers and casts m_content back to QStackedWidget,
    // so it must stay one.
    m_content = new QStackedWidget(m_pages);
    auto* modes = static_cast<QStackedWidget*>(m_content);
    auto* wide = new QWidget(modes);
    QBoxLayout* contentLayout = ui::row(wide, {16, 16, 16, 16}, 16);
    m_leftScroll = ui::scrollArea(wide, QStringLiteral("invoiceFormatListScroll"));
    // The list keeps 330 pixels, and the stretch of 1 given to the right area hands it the rest of
    // the width.
    m_leftScroll->setFixedWidth(330);
    m_rightScroll = ui::scrollArea(wide);
    contentLayout->addWidget(m_leftScroll);
    contentLayout->addWidget(m_rightScroll, 1);
    modes->addWidget(wide);
    m_columnScroll = ui::scrollArea(modes, QStringLiteral("invoiceFormatColumn"));
    auto* column = new QWidget(m_columnScroll);
    auto* columnLayout = ui::column(column, {16, 16, 16, 16}, 20);
    // The stretch stays last because arrange inserts the panels at positions 0 and 1, in front of
    // it; it takes up the spare height below them.
    columnLayout->addStretch();
    m_columnScroll->setWidget(column);
    modes->addWidget(m_columnScroll);
    m_pages->addWidget(m_content);

    // Both panels have to be built before the refresh below, which writes to the labels and
    // buttons they create.
    m_leftPanel = buildLeftPanel();
    m_rightPanel = buildRightPanel();
    // setWidget makes the scroll area the owner of the panel. The panels start on the side-by-side
    // page, whatever the width turns out to be; the first resize moves them if needed.
    m_leftScroll->setWidget(m_leftPanel);
    m_rightScroll->setWidget(m_rightPanel);
    refresh();
}

QWidget* InvoiceFormatView::buildLeftPanel()
{
    // Created without a parent, as the scroll area or the column that receives the panel becomes
    // its parent.
    auto* panel = card(nullptr);
    auto* layout = ui::column(panel, {16, 16, 16, 16}, 12);
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("\u25A6"), panel));
    auto* titles = ui::column(nullptr, 2);
    titles->addWidget(label(QStringLiteral("Invoice Formats"), panel, nullptr, true));
    titles->addWidget(label(QStringLiteral("Select format to preview"), panel));
    header->addLayout(titles, 1);
    layout->addLayout(header);
    // The rows have a layout of their own, so rebuildRows can append to it and still land between
    // the header and the closing stretch.
    m_rows = ui::column(nullptr, 8);
    layout->addLayout(m_rows);
    layout->addStretch();
    return panel;
}

QWidget* InvoiceFormatView::buildRightPanel()
{
    auto* panel = new QWidget;
    auto* layout = ui::column(panel, {0, 0, 0, 0}, 16);

    auto* previewCard = card(panel);
    auto* previewLayout = ui::column(previewCard, {16, 16, 16, 16});
    auto* previewHeader = new QHBoxLayout;
    previewHeader->addWidget(label(QStringLiteral("\U0001F441"), previewCard));
    m_previewTitle = label(QString(), previewCard, "invoiceFormatPreviewTitle", true);
    previewHeader->addWidget(m_previewTitle, 1);
    auto* zoomHint = label(QStringLiteral("\U0001F50D Pinch / Scroll to Zoom"), previewCard);
    zoomHint->setStyleSheet(QStringLiteral("background: palette(midlight); border-radius: 6px; padding: 2px 8px;"
                                           " font-size: 11px;"));
    previewHeader->addWidget(zoomHint);
    previewLayout->addLayout(previewHeader);
    // The box starts without a picture; refresh loads one when the selected template's picture
    // address differs from the last one.
    m_preview = new InvoicePreviewBox(sessionOf(m_context), previewCard);
    previewLayout->addWidget(m_preview);
    layout->addWidget(previewCard);

    auto* shareCard = card(panel);
    auto* shareLayout = ui::column(shareCard, {16, 16, 16, 16}, 12);
    auto* shareHeader = new QHBoxLayout;
    shareHeader->addWidget(label(QStringLiteral("\U0001F517"), shareCard));
    shareHeader->addWidget(label(QStringLiteral("Invoice Share Link"), shareCard, nullptr, true), 1);
    m_nameBadge = label(QString(), shareCard, "invoiceFormatNameBadge");
    m_nameBadge->setStyleSheet(QStringLiteral("background: palette(midlight); border-radius: 6px; padding: 2px 8px;"
                                              " font-size: 11px; font-weight: bold;"));
    shareHeader->addWidget(m_nameBadge);
    shareLayout->addLayout(shareHeader);

    auto* linkBox = new QFrame(shareCard);
    linkBox->setObjectName(QStringLiteral("invoiceFormatLinkBox"));
    linkBox->setStyleSheet(QStringLiteral("QFrame#invoiceFormatLinkBox { border: 1px solid palette(mid);"
                                          " border-radius: 8px; background: palette(alternate-base); }"));
    auto* linkLayout = new QHBoxLayout(linkBox);
    linkLayout->addWidget(label(QStringLiteral("\U0001F310"), linkBox));
    m_link = label(QString(), linkBox, "invoiceFormatLink");
    m_link->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_link->setWordWrap(true);
    // Ignored takes the text's own width out of the layout's sums. A long link without spaces,
    // which word wrap may not break, then cannot force the panel wider.
    m_link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    linkLayout->addWidget(m_link, 1);
    QPushButton* copyIcon = button(QStringLiteral("\u2398"), "invoiceFormatCopyIcon", linkBox);
    copyIcon->setToolTip(QStringLiteral("Copy Link"));
    copyIcon->setFlat(true);
    connect(copyIcon, &QPushButton::clicked, this, [this] { copyShareLink(); });
    linkLayout->addWidget(copyIcon);
    shareLayout->addWidget(linkBox);

    auto* buttons = new ButtonWrap(shareCard);
    // Kept so that refresh can lay the buttons out again; refresh casts it to ButtonWrap, so no
    // other type may be stored here.
    m_buttons = buttons;
    QPushButton* copy = button(QStringLiteral("Copy Link"), "invoiceFormatCopy", buttons, QStringLiteral("QPushButton { padding: 8px 12px; }"));
    m_share = button(QStringLiteral("Share"), "invoiceFormatShare", buttons,
                     QStringLiteral("QPushButton { background: #2563EB; color: white; border-radius: 6px; padding: 8px 16px; }"
                                    "QPushButton:disabled { background: #93C5FD; }"));
    m_default = button(QStringLiteral("Set as Default"), "invoiceFormatDefault", buttons);
    m_print = button(QStringLiteral("Print"), "invoiceFormatPrint", buttons,
                     QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                                    " border-radius: 6px; padding: 8px 16px; } QPushButton:disabled { background: palette(mid); }"));
    // This order is the order on screen. ButtonWrap positions the buttons itself, so a button left
    // out of this list would not be placed.
    for (QPushButton* each : { copy, m_share, m_default, m_print })
        buttons->add(each);
    connect(copy, &QPushButton::clicked, this, [this] { copyShareLink(); });
    connect(m_share, &QPushButton::clicked, this, [this] { shareInvoice(); });
    connect(m_default, &QPushButton::clicked, this, [this] { saveAsDefault(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printSelectedInvoice(); });
    shareLayout->addWidget(buttons);

    // The link and the actions on it belong to one sale; without one there is nothing to hand
    // out (any other sale's link would be another customer's invoice).
    const bool forSale = m_saleId.has_value();
    // ButtonWrap skips hidden buttons, so without a sale "Set as Default" moves up to the first
    // place in the row.
    linkBox->setVisible(forSale);
    copy->setVisible(forSale);
    m_share->setVisible(forSale);
    m_print->setVisible(forSale);

    layout->addWidget(shareCard);
    layout->addStretch();
    return panel;
}

// Replaces all rows with one per entry of m_templates. The new rows get their selected and default
// marks from refresh, so it has to run afterwards. Rows are deleted at once, not later, so this
// must not be called while a row is still sending its own signal.
void InvoiceFormatView::rebuildRows()
{
    for (InvoiceTemplateRow* row : std::as_const(m_rowWidgets))
        delete row;
    // refresh walks this list, so the pointers to the deleted rows must go. The layout needs no
    // such step, as Qt drops a deleted widget from its layout.
    m_rowWidgets.clear();
    for (const InvoiceTemplateItem& item : std::as_const(m_templates)) {
        auto* row = new InvoiceTemplateRow(item, m_leftPanel);
        connect(row, &InvoiceTemplateRow::clicked, this, &InvoiceFormatView::onSelectTemplate);
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
}

// Shows the state as it is now.
void InvoiceFormatView::refresh()
{
    // Loading comes first, then content, then error. An error replaces the content just when there
    // are no templates: if a reload fails with three already listed, the list stays. The last
    // branch is reached only with a message set, so reading it is valid.
    if (m_isLoading)
        m_pages->setCurrentIndex(0);
    else if (!m_errorMessage || !m_templates.isEmpty())
        m_pages->setCurrentWidget(m_content);
    else {
        m_errorText->setText(*m_errorMessage);
        m_pages->setCurrentIndex(1);
    }
    // From here on the widgets are updated whichever page is in front, so the content is already
    // current when it appears.
    for (InvoiceTemplateRow* row : std::as_const(m_rowWidgets))
        row->setMarks(row->templateId() == m_selectedTemplateId, row->templateId() == m_defaultTemplateId);

    const InvoiceTemplateItem selected = selectedTemplate();
    m_previewTitle->setText(selected.name + QStringLiteral(" Preview"));
    const QString picture = selected.resolvedImageUrl();
    // refresh runs for many reasons, such as a button becoming busy; comparing addresses keeps
    // those calls from loading the same picture again.
    if (picture != m_previewUrl) {
        m_previewUrl = picture;
        m_preview->load(picture, selected.name);
    }
    m_nameBadge->setText(selected.name.toUpper());
    m_link->setText(shareUrl());

    // An unset default matches no selection. With default 3 and selection 3 the button reads
    // "Default Format" and is disabled; selecting 5 brings "Set as Default" back and enables it.
    const bool isDefault = m_defaultTemplateId && *m_defaultTemplateId == m_selectedTemplateId;
    // A running action shows an hourglass in place of its button's icon.
    const QString busy = QStringLiteral("\u23F3 ");
    m_default->setText(isDefault ? QStringLiteral("\u2714 Default Format")
                                 : (m_isSavingDefault ? busy : QStringLiteral("\U0001F516 ")) + QStringLiteral("Set as Default"));
    m_default->setStyleSheet(isDefault ? QStringLiteral("QPushButton { color: #16A34A; font-weight: bold; padding: 8px 12px; }")
                                       : QStringLiteral("QPushButton { padding: 8px 12px; }"));
    // A disabled button sends no clicks, so a second save cannot be started from it while one is
    // running. Share and Print below are held back the same way by their own flags.
    m_default->setEnabled(!m_isSavingDefault && !isDefault);
    m_share->setEnabled(!m_isSharing);
    m_share->setText((m_isSharing ? busy : QString()) + QStringLiteral("Share"));
    m_print->setEnabled(!m_isPrinting);
    m_print->setText((m_isPrinting ? busy : QString()) + QStringLiteral("Print"));
    // The new texts and styles change the button widths while the wrap itself may keep its size,
    // so no resize event would place them again. This must follow the last change to a button.
    static_cast<ButtonWrap*>(m_buttons)->relayout();
}

void InvoiceFormatView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Uses the new size carried by the event; a width of exactly kWideLayoutWidth counts as wide.
    arrange(event->size().width() >= kWideLayoutWidth);
}

// Moves the existing panels instead of building new ones, so the rows, the loaded preview and the
// member pointers into them stay valid.
void InvoiceFormatView::arrange(bool wide)
{
    auto* modes = static_cast<QStackedWidget*>(m_content);
    // Both tests are needed. The panels start on page 0, so a narrow first size has to move them
    // even if m_wide is already false. Later resizes on the same side of the limit end here.
    if (wide == m_wide && modes->currentIndex() == (wide ? 0 : 1))
        return;
    m_wide = wide;
    auto* column = m_columnScroll->widget();
    auto* columnLayout = static_cast<QVBoxLayout*>(column->layout());
    if (wide) {
        // removeWidget takes a panel out of the column's layout without deleting it, and does
        // nothing if it is not there. setWidget then gives it to its scroll area, and returns
        // early if that area already holds it.
        columnLayout->removeWidget(m_leftPanel);
        columnLayout->removeWidget(m_rightPanel);
        m_leftScroll->setWidget(m_leftPanel);
        m_rightScroll->setWidget(m_rightPanel);
        modes->setCurrentIndex(0);
    } else {
        // takeWidget releases the panel without deleting it and leaves it with no parent until the
        // column takes it over below.
        m_leftScroll->takeWidget();
        m_rightScroll->takeWidget();
        columnLayout->insertWidget(0, m_leftPanel);
        columnLayout->insertWidget(1, m_rightPanel);
        // Qt hides a widget when its parent changes, so each panel must be shown again. This comes
        // after the insertion because showing a panel without a parent would open it as a window
        // of its own.
        m_leftPanel->show();
        m_rightPanel->show();
        modes->setCurrentIndex(1);
    }
}

} // namespace orvella::invoices
