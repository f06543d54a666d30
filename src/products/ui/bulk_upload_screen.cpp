/*
 * Shows the bulk upload card once the business info has loaded, and runs the template download,
 * the file choice and the upload from it. m_selectedFile decides how the card looks: showFile()
 * swaps the drop area for the file row and relabels the main button, so it has to run after each
 * change of that field. The three actions are coroutines that may resume after the screen is gone,
 * so each holds a QPointer to it and tests that before touching a member. m_busy is shared by
 * choosing and uploading, which therefore never overlap.
 */
#include "products/ui/bulk_upload_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/platform/standard_paths.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/tap_frame.h"
#include "products/ui/bulk_upload_repo.h"
#include "products/ui/widgets/product_style.h"
#include "products/ui/widgets/read_states.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// Page indexes of m_state, in the order the pages enter the stack: Ready is the page the
// constructor adds after readStates() has made the other two.
enum StatePage { Loading, Failed, Ready };

QLabel* text(const QString& value, int size, int weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setWordWrap(true);
    // QColor::name() gives "#rrggbb" without alpha, so a translucent colour would come out opaque
    // here; tinted colours in this screen go through ui::css() instead.
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3; border: none; background: transparent;")
            .arg(color.name())
            .arg(size)
            .arg(weight));
    return label;
}

} // namespace

BulkUploadScreen::BulkUploadScreen(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
{
    setObjectName(QStringLiteral("bulkUploadScreen"));
    const S& s = S::of(this);
    auto* page = new QWidget;
    auto* column = ui::column(page, {50, 16, 50, 24}, 16);
    auto* title = text(s.excelUploader(), 20, 700, ui::role::kInk, page);
    title->setObjectName(QStringLiteral("bulkUploadTitle"));
    column->addWidget(title);

    const ReadStates states = readStates(QStringLiteral("bulkUploadState"),
        QStringLiteral("bulkUploadLoading"), QStringLiteral("bulkUploadError"), page);
    m_state = states.stack;
    m_errorText = states.errorText;
    auto* ready = new QWidget(m_state);
    auto* readyColumn = ui::column(ready, {0, 0, 0, 0});
    // The card takes the width it has, up to 620, at the top left.
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(buildCard(), 1);
    cardRow->addStretch(0);
    readyColumn->addLayout(cardRow);
    readyColumn->addStretch(1);
    m_state->addWidget(ready);
    column->addWidget(m_state, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(page, m_container, this));
    // The callback ignores the value it is handed, because showState() reads the provider itself.
    // That lets the direct call below draw the first state by the same route.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    showState();
    // Needs the widgets made by buildCard(); with no file chosen yet it hides the file row and
    // gives the main button its first text and icon.
    showFile();
}

BulkUploadScreen::~BulkUploadScreen() = default;

QWidget* BulkUploadScreen::buildCard()
{
    const S& s = S::of(this);
    auto* card = style::card(QStringLiteral("bulkUploadCard"));
    card->setMaximumWidth(620);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = ui::column(card, {22, 18, 22, 22}, 14);

    auto* head = ui::row(nullptr, 12);
    auto* icon = new QLabel(card);
    icon->setPixmap(style::pixmap(style::Icon::Upload, ui::role::kAccent, 30));
    icon->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    auto* titles = ui::column(nullptr, 2);
    titles->addWidget(text(s.excelUploader(), 17, 700, ui::role::kInk, card));
    titles->addWidget(text(QStringLiteral("Upload bulk inventory products quickly via Excel sheet (.xlsx)"),
        13, 400, ui::role::kMuted, card));
    head->addWidget(icon);
    head->addLayout(titles, 1);
    column->addLayout(head);
    column->addWidget(ui::divider(card));

    auto* step = ui::row(nullptr, 12);
    auto* one = text(QStringLiteral("1"), 13, 700, Qt::white, card);
    one->setFixedSize(28, 28);
    one->setAlignment(Qt::AlignCenter);
    // This replaces the whole sheet set by text(), so colour and weight are stated again. A radius
    // of 14 on a 28 pixel square makes the badge a circle.
    one->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 14px; font-weight: 700;")
                           .arg(ui::role::kAccent.name()));
    auto* stepTexts = ui::column(nullptr, 2);
    stepTexts->addWidget(text(QStringLiteral("Need the standard template?"), 14, 600, ui::role::kInk, card));
    stepTexts->addWidget(
        text(QStringLiteral("Download and fill in product names, prices, categories, and codes."), 12, 400,
            ui::role::kMuted, card));
    auto* download = style::outlinedButton(s.downloadExcelFormat(), card);
    download->setObjectName(QStringLiteral("bulkDownloadButton"));
    download->setIcon(style::icon(style::Icon::Download, ui::role::kAccent));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on after its
    // handle is destroyed. The other buttons and the drop area rely on the same.
    connect(download, &QPushButton::clicked, this, [this] { downloadTemplate(); });
    step->addWidget(one, 0, Qt::AlignTop);
    step->addLayout(stepTexts, 1);
    step->addWidget(download);
    column->addLayout(step);

    column->addWidget(
        text(QStringLiteral("Step 2: Choose and upload filled Excel file"), 14, 600, ui::role::kInk, card));

    // The dashed area that opens the file chooser when clicked.
    auto* drop = new TapFrame(card);
    drop->setObjectName(QStringLiteral("bulkDropArea"));
    drop->setCursor(Qt::PointingHandCursor);
    drop->setMinimumHeight(130);
    // The "#bulkDropArea" selector keeps the dashed border on this frame; without it the rule
    // would also apply to the labels inside.
    drop->setStyleSheet(
        QStringLiteral("#bulkDropArea { background: %1; border: 1.5px dashed %2; border-radius: 14px; }")
            .arg(ui::role::kSurface.name(), ui::css(ui::tint(ui::role::kAccent, 0.4))));
    drop->onClick = [this] { pickAndUploadFile(); };
    auto* dropColumn = ui::column(drop, 4);
    auto* cloud = new QLabel(drop);
    cloud->setPixmap(style::pixmap(style::Icon::Cloud, ui::role::kAccent, 38));
    cloud->setAlignment(Qt::AlignCenter);
    cloud->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    dropColumn->addWidget(cloud);
    auto* browse = text(QStringLiteral("Click to browse Excel file"), 14, 600, ui::role::kInk, drop);
    browse->setAlignment(Qt::AlignCenter);
    dropColumn->addWidget(browse);
    auto* formats
        = text(QStringLiteral("Supports .xlsx, .xls, .csv format"), 12, 400, ui::role::kMuted, drop);
    formats->setAlignment(Qt::AlignCenter);
    dropColumn->addWidget(formats);
    m_dropArea = drop;
    column->addWidget(drop);

    auto* fileRow = new QFrame(card);
    fileRow->setObjectName(QStringLiteral("bulkFileRow"));
    fileRow->setStyleSheet(
        QStringLiteral("#bulkFileRow { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(ui::css(ui::tint(ui::role::kSuccess, 0.06)), ui::css(ui::tint(ui::role::kSuccess, 0.3))));
    auto* fileLayout = ui::row(fileRow, {12, 10, 10, 10}, 12);
    auto* sheet = new QLabel(fileRow);
    sheet->setPixmap(style::pixmap(style::Icon::Sheet, ui::role::kSuccess, 28));
    sheet->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    auto* fileTexts = ui::column(nullptr, 2);
    m_fileName = text(QString(), 14, 600, ui::role::kInk, fileRow);
    m_fileName->setObjectName(QStringLiteral("bulkFileName"));
    // text() turns wrapping on; the name has to stay on one line, since showFile() shortens it to
    // a single line's width.
    m_fileName->setWordWrap(false);
    m_fileName->setMinimumWidth(0);
    m_fileSize = text(QString(), 12, 400, ui::role::kMuted, fileRow);
    m_fileSize->setObjectName(QStringLiteral("bulkFileSize"));
    fileTexts->addWidget(m_fileName);
    fileTexts->addWidget(m_fileSize);
    auto* clear = style::iconButton(style::Icon::Close, ui::role::kDanger, QString(), 32, fileRow);
    clear->setObjectName(QStringLiteral("bulkFileClear"));
    // Only the screen's choice is forgotten. An upload already under way goes on, because
    // uploadBulkFile() was given its own copy of the path.
    connect(clear, &QToolButton::clicked, this, [this] {
        m_selectedFile.reset();
        showFile();
    });
    fileLayout->addWidget(sheet);
    fileLayout->addLayout(fileTexts, 1);
    fileLayout->addWidget(clear);
    m_fileRow = fileRow;
    column->addWidget(fileRow);

    m_mainButton = style::primaryButton(QString(), card);
    m_mainButton->setObjectName(QStringLiteral("bulkMainButton"));
    m_mainButton->setMinimumHeight(46);
    // One button serves both steps. The choice is looked up at the time of the click, in line with
    // the text and icon that showFile() last set.
    connect(m_mainButton, &QPushButton::clicked, this, [this] {
        if (m_selectedFile)
            startUpload();
        else
            pickAndUploadFile();
    });
    column->addWidget(m_mainButton);
    return card;
}

void BulkUploadScreen::showState()
{
    const auto business = m_container.read(businessInfoProvider);
    // The error is tested first, so a state with both an error and an earlier value shows the
    // error page.
    if (business.hasError()) {
        m_errorText->setText(business.errorMessage());
        m_state->setCurrentIndex(Failed);
    } else {
        m_state->setCurrentIndex(business.hasValue() ? Ready : Loading);
    }
}

void BulkUploadScreen::showFile()
{
    const S& s = S::of(this);
    const bool chosen = m_selectedFile.has_value();
    m_dropArea->setVisible(!chosen);
    m_fileRow->setVisible(chosen);
    if (chosen) {
        const QString name = bulkUploadFileName(*m_selectedFile);
        // The name is cut to 420 pixels with the label's own font, so a long one ends in an
        // ellipsis; the tooltip keeps it whole.
        m_fileName->setText(m_fileName->fontMetrics().elidedText(name, Qt::ElideRight, 420));
        m_fileName->setToolTip(name);
        // The size is read from the disk at each call, and the label is empty if the file has gone
        // since it was chosen.
        m_fileSize->setText(bulkUploadFileSize(*m_selectedFile));
    }
    m_mainButton->setText(chosen ? s.upload() : s.pickAndUploadFile());
    m_mainButton->setIcon(style::icon(chosen ? style::Icon::Upload : style::Icon::Folder, Qt::white));
}

void BulkUploadScreen::showMessage(const QString& text, bool isError)
{
    // The snack bar takes a success flag, the opposite of isError.
    ui::TolvaneCustomSnackBar::show(this, !isError, text);
}

// Despite its name this only chooses a file: it stores the path and redraws, and the upload waits
// for a second press of the main button.
QCoro::Task<void> BulkUploadScreen::pickAndUploadFile()
{
    auto* picker = m_context.service<FilePicker>(QString::fromLatin1(channels::filePicker));
    if (!picker || m_busy)
        co_return;
    // Set before the wait, so a second click cannot open another chooser and no upload can start
    // while this one is open.
    m_busy = true;
    QPointer<BulkUploadScreen> self(this);
    auto picking = picker->pickFile({ QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("csv") });
    const std::optional<QString> path = co_await picking;
    // The screen may have been destroyed while the chooser was open; from here to the end members
    // are touched, so this test has to come first.
    if (!self)
        co_return;
    m_busy = false;
    // No path means nothing was picked, and the file chosen before stays.
    if (!path)
        co_return;
    m_selectedFile = *path;
    showFile();
}

QCoro::Task<void> BulkUploadScreen::downloadTemplate()
{
    auto* paths = m_context.service<StandardPaths>(QString::fromLatin1(channels::standardPaths));
    if (!paths) {
        showMessage(QStringLiteral("Download error: no downloads folder"), true);
        co_return;
    }
    // m_busy plays no part in a download, so the user can choose or upload a file while the
    // template is still being fetched.
    QPointer<BulkUploadScreen> self(this);
    auto downloading = BulkUpLoadRepo::downloadFile(*paths);
    const BulkUploadMessage message = co_await downloading;
    if (self)
        showMessage(message.text, message.isError);
}

QCoro::Task<void> BulkUploadScreen::startUpload()
{
    if (!m_selectedFile || m_busy)
        co_return;
    m_busy = true;
    QPointer<BulkUploadScreen> self(this);
    // The overlay outlives the screen; it ends with the upload whatever happens to the screen.
    ui::LoadingOverlay* overlay = m_context.overlay;
    if (overlay)
        overlay->show(S::of(this).uploading());
    // This lives in the coroutine's frame, not in the screen, so the pointer passed below stays
    // valid even if the screen is destroyed during the upload.
    bool uploaded = false;
    auto uploading = BulkUpLoadRepo::uploadBulkFile(
        crud::requireClientSession(m_container), m_container, *m_selectedFile, &uploaded);
    const BulkUploadMessage message = co_await uploading;
    // Dismissed before the test of self; the other way round, closing the screen during an upload
    // would leave the overlay up.
    if (overlay)
        overlay->dismiss();
    if (!self)
        co_return;
    // Cleared for failure as well as success: m_selectedFile is untouched, so the same file can be
    // sent again with one more press.
    m_busy = false;
    showMessage(message.text, message.isError);
    if (uploaded) {
        navigation::popIfOnTop(this);
    }
}

} // namespace orvella::products
