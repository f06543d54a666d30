/*
 * Shows a finished label PDF and offers it for download and, when the print hook is filled, for
 * printing. The screen keeps its own copy of the bytes, and the view, the download and the print
 * all work from it. Both actions ask mayCreateBarcodes() at each click, so a permission that
 * changes while the screen is open takes effect.
 */
#include "products/labels/ui/pdf_preview_screen.h"

#include "core/documents/pdf_common_functions.h"
#include "core/platform/channels.h"
#include "core/platform/share_service.h"
#include "core/platform/standard_paths.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/style_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/l10n/s.h"
#include "products/labels/ui/label_pdf_view.h"
#include "products/labels/ui/label_style.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <exception>

namespace orvella::products::labels {

namespace ls = label_style;

namespace {

Q_LOGGING_CATEGORY(lcLabelPreview, "orvella.products.labels")

} // namespace

PdfPreviewScreen::PdfPreviewScreen(
    AppContext& context, QByteArray pdf, QString labelSize, LabelScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_pdf(std::move(pdf))
    , m_labelSize(std::move(labelSize))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("labelPreviewScreen"));
    const S& s = S::of(this);
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);
    auto* title = ui::pageTitle(s.printBarCode(), QStringLiteral("labelPreviewTitle"), body);
    column->addWidget(title);

    m_view = new LabelPdfView(body);
    m_view->setPdf(m_pdf);
    column->addWidget(m_view, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* download = ls::actionButton(s.download(), ls::Icon::Download, body);
    download->setObjectName(QStringLiteral("labelDownloadButton"));
    connect(download, &QPushButton::clicked, this, [this] { downloadBarcode(); });
    buttons->addWidget(download);
    auto* print = ls::actionButton(s.print(), ls::Icon::Print, body);
    print->setObjectName(QStringLiteral("labelPreviewPrintButton"));
    // An empty std::function converts to false, so the button is hidden when there is nothing to
    // call.
    print->setVisible(bool(m_hooks.printLabels));
    connect(print, &QPushButton::clicked, this, [this] { printBarcode(); });
    buttons->addWidget(print);
    column->addLayout(buttons);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
}

PdfPreviewScreen::~PdfPreviewScreen() = default;

// Not a silent check: a refusal also shows the snack bar, so callers simply return when it gives
// false.
bool PdfPreviewScreen::mayCreateBarcodes()
{
    if (PermissionService(m_container).hasPermission(QStringLiteral("barcodes.create")))
        return true;
    ui::TolvaneCustomSnackBar::show(this, false, S::of(this).youDoNotHavePermissionToGenerateBarcode());
    return false;
}

QCoro::Task<void> PdfPreviewScreen::downloadBarcode()
{
    // The running download is tested first, so a second click during one ends here without a
    // permission message.
    if (m_downloading || !mayCreateBarcodes())
        co_return;
    // Set before the first suspension, since further clicks can arrive while the coroutine waits.
    m_downloading = true;
    // The screen and the overlay may both be destroyed during the wait below. The guarded pointers
    // turn null then, and the overlay may also be missing from the start.
    QPointer<PdfPreviewScreen> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    if (overlay)
        overlay->show(QStringLiteral("Downloading..."));
    // Let the overlay paint before the file is written.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // With the screen gone, no member may be touched any more; the local overlay pointer is still
    // usable and is dismissed.
    if (!self) {
        if (overlay)
            overlay->dismiss();
        co_return;
    }
    QString failure;
    try {
        auto* paths = m_context.service<StandardPaths>(QString::fromLatin1(channels::standardPaths));
        // Thrown to the handler below, so a missing folder service is reported in the same way as
        // a failed write.
        if (!paths)
            throw std::runtime_error("There is no folder to keep the file in");
        auto* share = m_context.service<ShareService>(QString::fromLatin1(channels::share));
        PDFCommonFunctions::shareBytes(*paths, share, m_pdf, QString::fromLatin1(kFileName));
    } catch (const std::exception& error) {
        // Kept as text so that the overlay is dismissed and m_downloading cleared before the
        // message appears, after a failure as after a success.
        failure = QString::fromUtf8(error.what());
    }
    if (overlay)
        overlay->dismiss();
    m_downloading = false;
    if (!failure.isEmpty()) {
        qCWarning(lcLabelPreview).noquote() << QStringLiteral("Download error: ") + failure;
        ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("Download error: ") + failure);
    }
}

void PdfPreviewScreen::printBarcode()
{
    // Calling an empty std::function would throw, so the hook is tested here as well as in the
    // button's visibility. The hook itself tells the user how the print went.
    if (!m_hooks.printLabels || !mayCreateBarcodes())
        return;
    m_hooks.printLabels(this, m_labelSize, m_pdf);
}

} // namespace orvella::products::labels
