/*
 * Runs a bulk import in two clicks of one button: the first stores a picked path in m_file, the
 * second reads that workbook into the purchase cart and leaves the page. The chosen file drives
 * the page, so code that changes m_file calls showFile() afterwards to bring the picture, name and
 * button text in line. The upload waits for the product list, turns the sheet into cart lines, and
 * touches the cart once that has succeeded with at least one line. Template creation is a separate
 * path that needs neither the chosen file nor the cart.
 */
#include "purchases/ui/bulk_purchase_uploader.h"

#include "core/documents/document_feedback.h"
#include "core/documents/document_services.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_error.h"
#include "core/documents/xlsx/xlsx_reader.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/file_opener.h"
#include "core/platform/file_picker.h"
#include "core/platform/standard_paths.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/text_look.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "products/logic/product_providers.h"
#include "purchases/logic/bulk_purchase.h"
#include "purchases/logic/cart_notifier_purchase.h"
#include "purchases/logic/purchase_cart_provider.h"
#include "purchases/ui/purchase_style.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

Q_LOGGING_CATEGORY(lcBulk, "BulkPurchase")

enum FilePage { NoFile, Chosen };

// The document flows' notices in the global overlay, where the root view gives no port of its own.
class OverlayDocumentFeedback final : public DocumentFeedback {
public:
    explicit OverlayDocumentFeedback(ui::LoadingOverlay* overlay)
        : m_overlay(overlay)
    {
    }
    void showStatus(const QString& text) override
    {
        // The overlay can be null from the start or vanish later; the notice is then dropped
        // silently, as in the three methods below.
        if (m_overlay)
            m_overlay->show(text);
    }
    void showSuccess(const QString& text) override
    {
        if (m_overlay)
            m_overlay->showSuccess(text);
    }
    void showError(const QString& text) override
    {
        if (m_overlay)
            m_overlay->showError(text);
    }
    void dismiss() override
    {
        if (m_overlay)
            m_overlay->dismiss();
    }

private:
    // Not owned. The pointer turns null by itself when the overlay is destroyed, which the checks
    // above rely on.
    QPointer<ui::LoadingOverlay> m_overlay;
};

QString doneText(const bulk::UploadSummary& summary)
{
    // 12 lines and 3 skipped rows give "Upload Done: 12 added, 3 skipped".
    return QStringLiteral("Upload Done: %1 added, %2 skipped").arg(summary.lines.size()).arg(summary.skipped);
}

} // namespace

BulkPurchaseUploader::BulkPurchaseUploader(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
{
    setObjectName(QStringLiteral("bulkPurchaseUploader"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 24}, 16);
    auto* title = ui::pageTitle(QStringLiteral("Excel Uploader"), QStringLiteral("bulkUploaderTitle"), body);
    column->addWidget(title);

    auto* panel = st::card(QStringLiteral("bulkPanel"), body);
    panel->setMinimumWidth(460);
    panel->setMaximumWidth(560);
    auto* panelColumn = ui::column(panel, {28, 28, 28, 24}, 16);

    m_fileArea = new QStackedWidget(panel);
    auto* none = new QLabel(m_fileArea);
    none->setObjectName(QStringLiteral("bulkNoFile"));
    none->setAlignment(Qt::AlignCenter);
    none->setPixmap(st::pixmap(st::Icon::FileUpload, ui::role::kMuted, 100));
    // Pages are selected by FilePage value, so the order of adding matters: this one becomes index
    // 0 (NoFile) and the chosen-file row below becomes index 1 (Chosen).
    m_fileArea->addWidget(none);
    auto* chosen = new QFrame(m_fileArea);
    chosen->setObjectName(QStringLiteral("bulkChosenFile"));
    chosen->setStyleSheet(
        QStringLiteral("#bulkChosenFile { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(ui::role::kSurface.name(), ui::role::kBorder.name()));
    auto* chosenRow = ui::row(chosen, {14, 12, 14, 12});
    auto* sheetIcon = new QLabel(chosen);
    sheetIcon->setPixmap(st::pixmap(st::Icon::Sheet, ui::role::kSuccess, 36));
    m_fileName = new QLabel(chosen);
    m_fileName->setObjectName(QStringLiteral("bulkChosenFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setMaximumHeight(44); // two lines at most
    ui::setTextLook(m_fileName, 14, 600, ui::role::kInk);
    auto* remove = new QPushButton(QStringLiteral("Remove"), chosen);
    remove->setObjectName(QStringLiteral("bulkRemoveFile"));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral(
        "QPushButton { color: %1; border: none; font-weight: 600; text-decoration: underline; }")
                              .arg(ui::role::kDanger.name()));
    // Removing forgets the path and leaves the file on disk alone; showFile() then turns the
    // button back into the picking one.
    connect(remove, &QPushButton::clicked, this, [this] {
        m_file.reset();
        showFile();
    });
    chosenRow->addWidget(sheetIcon);
    chosenRow->addWidget(m_fileName, 1);
    chosenRow->addWidget(remove);
    m_fileArea->addWidget(chosen);
    // One height for both pages keeps the button below from moving when they switch; it must stay
    // large enough for the 100 pixel picture.
    m_fileArea->setFixedHeight(110);
    panelColumn->addWidget(m_fileArea);

    m_action = st::primaryButton(QString(), panel);
    m_action->setObjectName(QStringLiteral("bulkPickOrUpload"));
    // The choice is made at click time from m_file, the same value showFile() uses for the button
    // text, so text and action agree. The returned task is dropped: the coroutine has already
    // started and goes on without it.
    connect(m_action, &QPushButton::clicked, this, [this] {
        if (m_file)
            uploadProducts();
        else
            pickAndUploadFile();
    });
    panelColumn->addWidget(m_action);
    auto* download = new QPushButton(QStringLiteral("Download Excel Format"), panel);
    download->setObjectName(QStringLiteral("bulkDownloadTemplate"));
    download->setFlat(true);
    download->setCursor(Qt::PointingHandCursor);
    download->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; }")
                                .arg(ui::role::kInfo.name()));
    connect(download, &QPushButton::clicked, this, [this] { createExcelFile(); });
    panelColumn->addWidget(download, 0, Qt::AlignHCenter);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
    // The action button was created with an empty text, so this first call gives it one and must
    // come after m_fileArea, m_fileName and m_action exist.
    showFile();
}

BulkPurchaseUploader::~BulkPurchaseUploader() = default;

void BulkPurchaseUploader::showFile()
{
    m_fileArea->setCurrentIndex(m_file ? Chosen : NoFile);
    // The name keeps its old text when no file is chosen, since that page is hidden then. The part
    // after the last slash is shown: "/data/in/stock.xlsx" becomes "stock.xlsx".
    if (m_file)
        m_fileName->setText(m_file->section(u'/', -1));
    m_action->setText(m_file ? QStringLiteral("Upload") : QStringLiteral("Pick and Upload File"));
}

// Tells the user about a refusal itself, so callers just return on false. It has that visible
// effect, so the callers test it last, after the conditions that end quietly.
bool BulkPurchaseUploader::allowed(const char* permission, const QString& refusal) const
{
    if (PermissionService(m_container).hasPermission(QString::fromLatin1(permission)))
        return true;
    ui::TolvaneCustomSnackBar::show(this, false, refusal);
    return false;
}

// Has no co_await, so it runs to its end within the call, and the locals passed on by reference
// stay alive throughout.
QCoro::Task<void> BulkPurchaseUploader::createExcelFile()
{
    if (!allowed("bulk-uploads.read", QStringLiteral("You do not have permission to download file.")))
        co_return;
    auto* paths = m_context.service<StandardPaths>(QString::fromLatin1(channels::standardPaths));
    auto* opener = m_context.service<FileOpener>(QString::fromLatin1(channels::fileOpener));
    auto* clock = m_context.service<Clock>(QString::fromLatin1(channels::clock));
    OverlayDocumentFeedback overlayFeedback(m_context.overlay);
    // The context's own feedback wins when there is one. Otherwise the reference points at the
    // local above, so it is valid within this function and no longer.
    DocumentFeedback& feedback = m_context.documentFeedback ? *m_context.documentFeedback : overlayFeedback;
    if (!paths || !opener || !clock) {
        feedback.showError(QStringLiteral("Error: the documents folder is not available"));
        co_return;
    }
    feedback.showStatus(QStringLiteral("Generating Excel"));
    // An exception from building, saving or opening the workbook ends here as an error notice
    // instead of staying in a task that the click handler drops.
    try {
        xlsx::Workbook workbook;
        bulk::writeTemplate(workbook);
        const DocumentServices services { *paths, *opener, *clock, feedback };
        ExcelFileHelper::saveAndOpenExcel(services, QStringLiteral("Orvella"), workbook,
            QStringLiteral("bulk_purchase_upload"), QStringLiteral("Excel template generated successfully!"));
    } catch (const std::exception& error) {
        feedback.showError(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
    }
}

// Stores the path and changes the page; reading the workbook waits for the next click, which gives
// the user a chance to remove a wrong choice.
QCoro::Task<void> BulkPurchaseUploader::pickAndUploadFile()
{
    if (m_busy
        || !allowed("bulk-uploads.create", QStringLiteral("You do not have permission to upload bulk.")))
        co_return;
    auto* picker = m_context.service<FilePicker>(QString::fromLatin1(channels::filePicker));
    if (!picker)
        co_return;
    // The screen can be closed while the picker is open. The coroutine does not keep it alive, so
    // this pointer has to be checked before a member is used after the wait.
    QPointer<BulkPurchaseUploader> self(this);
    auto picking = picker->pickFile({ QStringLiteral("xlsx") });
    const std::optional<QString> path = co_await picking;
    if (!self)
        co_return;
    // A cancelled picker leaves an earlier choice as it was.
    if (!path) {
        qCDebug(lcBulk) << "No file selected";
        co_return;
    }
    m_file = path;
    showFile();
}

// Collects problems of each stage in failure and reports them at one place, before the cart is
// touched: a failed upload adds no lines at all.
QCoro::Task<void> BulkPurchaseUploader::uploadProducts()
{
    if (m_busy || !m_file
        || !allowed("bulk-uploads.create", QStringLiteral("You do not have permission to upload bulk.")))
        co_return;
    // Set before the first wait, so further clicks during the load return at once. A failure
    // clears it; success leaves it set, so the same rows cannot be added again in the delay before
    // the page closes.
    m_busy = true;
    QPointer<BulkPurchaseUploader> self(this);
    QPointer<ui::LoadingOverlay> overlay = m_context.overlay;
    state::ProviderContainer& container = m_container;
    if (overlay)
        overlay->show(QStringLiteral("Uploading..."));

    // The rows are matched against the whole product list: wait for it while it loads.
    QList<products::Product> all;
    QString failure;
    try {
        auto loading = container.future(products::productProvider);
        all = co_await loading;
    } catch (const std::exception& error) {
        failure = QStringLiteral("The product list could not be loaded: ") + QString::fromUtf8(error.what());
    }
    // From here on members are used again, which needs a living screen.
    if (!self)
        co_return;
    bulk::UploadSummary summary;
    if (failure.isEmpty()) {
        try {
            summary = bulk::linesFromSheet(all, xlsx::XlsxReader::readFirstSheetFile(*m_file));
        } catch (const xlsx::XlsxError& error) {
            // The detail goes to the log, while the user sees the message alone.
            qCWarning(lcBulk).noquote() << error.message() << error.detail();
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // A readable sheet without one usable row counts as a failure, so the page stays open instead
    // of returning with nothing added. With 5 skipped rows the text says "5 skipped".
    if (failure.isEmpty() && summary.lines.isEmpty())
        failure = QStringLiteral(
            "No row could be added: %1 skipped (a known product code and a quantity are needed)")
                      .arg(summary.skipped);
    if (!failure.isEmpty()) {
        // m_file is kept, so the same workbook can be uploaded again once the cause is gone.
        m_busy = false;
        if (overlay)
            overlay->showError(failure);
        co_return;
    }

    CartNotifierPurchase& cart = container.read(cartNotifierPurchaseNew);
    for (const CartProductModelPurchase& line : std::as_const(summary.lines))
        cart.addToCart(line, line.isVariant(), true);
    // Called once after the loop, so the calculation covers the whole batch.
    cart.calculatePrice();
    if (overlay)
        overlay->dismiss();
    // The success notice and the return wait 1000 ms after the loading notice is dismissed. The
    // timer is bound to this screen, so closing it earlier cancels both; the text is built now
    // because summary is gone by then.
    QTimer::singleShot(kDoneDelayMs, this, [this, overlay, text = doneText(summary)] {
        if (overlay)
            overlay->showSuccess(text);
        navigation::popIfOnTop(this);
    });
}

} // namespace orvella::purchases
