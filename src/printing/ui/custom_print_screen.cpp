/*
 * Lets the user type free text and hands it, with the business record, to the shared thermal
 * printer. The constructor builds the header and the form first and then watches the business
 * provider, whose changes make showBusiness() switch the stacked area below the text. A click on
 * the print button runs print(), which turns the request away while the printer is busy and
 * otherwise starts printTicket(). That coroutine may still be running when the screen is gone, so
 * it guards what it touches after its wait.
 */
#include "printing/ui/custom_print_screen.h"

#include "core/crud/error_text.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/outline_icon.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "printing/logic/bluetooth/thermal_printer_provider.h"
#include "printing/logic/engine/printing_log.h"
#include "printing/ui/activity_indicator.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::printing {

namespace wc = widget_colors;

namespace {

const QColor kDanger(0xFFE53935);
const QString kBusy = QStringLiteral("Please wait while printing...");
constexpr int kMinimumLines = 8;

// Draws the SVG path fragments as an outline of width 1.8 in the given colour. The pixmap is made
// for one size, so each use asks for the size it shows.
QIcon drawn(const QByteArray& paths, const QColor& colour, int size)
{
    return QIcon(outlineIconPixmap(paths, colour, size, 1.8));
}

QIcon printerIcon(const QColor& colour, int size)
{
    return drawn(R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/>)"
                 R"(<path d="M7 14h10v7H7z"/><path d="M17.5 12h.01"/>)",
        colour, size);
}

QIcon clearIcon(const QColor& colour, int size)
{
    return drawn(R"(<path d="M6 6l12 12"/><path d="M18 6 6 18"/>)", colour, size);
}

RoundedCard* card(QWidget* parent)
{
    auto* frame = new RoundedCard(parent);
    frame->setFill(Qt::white);
    frame->setRadius(12);
    frame->setBorder(wc::kBorder, 1);
    return frame;
}

} // namespace

CustomPrintScreen::CustomPrintScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("customPrintScreen"));
    // Made without a parent; it is handed to the GlobalPopup below. The two cards start as
    // children of the screen and move under the body when its layout takes them.
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 16, 24, 16}, 16);
    column->addWidget(buildHeader());
    column->addWidget(buildForm());
    column->addStretch(1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, *context.container, this));

    // Comes after buildForm(), because showBusiness() uses the label and the stacked area made
    // there.
    m_businessWatch
        = context.container->watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    // The printer is made here, so that its connection lives from the first visit on.
    m_printerWatch = context.container->watch(thermalPrinterProvider, this, [](ThermalPrinter&) {});
    // Sets the page for the state the provider is in now, without relying on a change to arrive.
    showBusiness();
}

CustomPrintScreen::~CustomPrintScreen() = default;

QWidget* CustomPrintScreen::buildHeader()
{
    auto* header = card(this);
    header->setObjectName(QStringLiteral("customPrintHeader"));
    auto* row = ui::row(header, {20, 14, 20, 14}, 12);
    auto* icon = new QLabel(header);
    icon->setPixmap(printerIcon(wc::kPrimary, 26).pixmap(26, 26));
    row->addWidget(icon);
    auto* title = new QLabel(S::of(this).customPrint(), header);
    title->setObjectName(QStringLiteral("customPrintTitle"));
    title->setFont(wc::font(20, 600));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
    row->addWidget(title, 1);
    return header;
}

QWidget* CustomPrintScreen::buildForm()
{
    const S& s = S::of(this);
    auto* form = card(this);
    form->setObjectName(QStringLiteral("customPrintForm"));
    auto* column = ui::column(form, {20, 16, 20, 16}, 12);

    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(s.customPrint(), form);
    heading->setObjectName(QStringLiteral("customPrintHeading"));
    heading->setFont(wc::font(16, 600));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
    top->addWidget(heading, 1);
    m_clear = new QPushButton(clearIcon(kDanger, 16), s.clear(), form);
    m_clear->setObjectName(QStringLiteral("customPrintClear"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFont(wc::font(14, 500));
    m_clear->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }")
                               .arg(kDanger.name()));
    // The text starts empty and no textChanged has fired yet, so the button has to be hidden by
    // hand.
    m_clear->hide();
    top->addWidget(m_clear);
    column->addLayout(top);

    m_text = new QPlainTextEdit(form);
    m_text->setObjectName(QStringLiteral("customPrintText"));
    m_text->setPlaceholderText(s.writerTaxHere());
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(wc::font(15));
    m_text->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }").arg(wc::kInk.name()));
    // Room for eight lines plus 12 pixels: with a line spacing of 20 that is 8 * 20 + 12 = 172.
    // The font must be set before this, as the metrics are taken from it.
    m_text->setMinimumHeight(QFontMetrics(m_text->font()).lineSpacing() * kMinimumLines + 12);
    column->addWidget(m_text, 1);
    // Clearing the text also emits textChanged, so a click on the button hides it without further
    // code. Blanks and line breaks count as text, since nothing is trimmed.
    connect(m_text, &QPlainTextEdit::textChanged, this,
        [this] { m_clear->setVisible(!m_text->toPlainText().isEmpty()); });
    connect(m_clear, &QPushButton::clicked, m_text, &QPlainTextEdit::clear);

    m_businessArea = new QStackedWidget(form);
    m_businessArea->setObjectName(QStringLiteral("customPrintBusinessArea"));
    auto* loading = new QWidget(m_businessArea);
    loading->setObjectName(QStringLiteral("customPrintLoading"));
    auto* loadingRow = new QHBoxLayout(loading);
    loadingRow->addWidget(new ActivityIndicator(10, wc::kPrimary, loading), 0, Qt::AlignCenter);
    m_businessError = new QLabel(m_businessArea);
    m_businessError->setObjectName(QStringLiteral("customPrintError"));
    m_businessError->setWordWrap(true);
    m_businessError->setAlignment(Qt::AlignCenter);
    m_businessError->setStyleSheet(QStringLiteral("color: %1;").arg(kDanger.name()));
    auto* printRow = new QWidget(m_businessArea);
    auto* printLayout = ui::row(printRow, {0, 0, 0, 0});
    printLayout->addStretch(1);
    auto* printButton = new QPushButton(printerIcon(Qt::white, 18), s.print(), printRow);
    printButton->setObjectName(QStringLiteral("customPrintButton"));
    printButton->setCursor(Qt::PointingHandCursor);
    printButton->setMinimumSize(140, 44);
    printButton->setFont(wc::font(15, 600));
    printButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                              " border-radius: 8px; padding: 0 20px; }")
                                   .arg(wc::kPrimary.name()));
    printLayout->addWidget(printButton);
    // The order of these three calls fixes the page numbers showBusiness() uses: 0 for loading, 1
    // for the error, 2 for the print button. A new page belongs at the end, or the numbers there
    // must change too.
    m_businessArea->addWidget(loading);
    m_businessArea->addWidget(m_businessError);
    m_businessArea->addWidget(printRow);
    column->addWidget(m_businessArea);
    connect(printButton, &QPushButton::clicked, this, &CustomPrintScreen::print);
    return form;
}

// The error is tested first, so a provider that holds both an error and an older value shows the
// error and hides the print button.
void CustomPrintScreen::showBusiness()
{
    const auto& business = m_context.container->read(businessInfoProvider);
    if (business.hasError()) {
        m_businessError->setText(business.errorMessage());
        m_businessArea->setCurrentIndex(1);
    } else if (!business.hasValue()) {
        m_businessArea->setCurrentIndex(0);
    } else {
        m_businessArea->setCurrentIndex(2);
    }
}

// The busy check is made at the click and nothing is queued: a second click during a print only
// shows the notice, if there is an overlay.
void CustomPrintScreen::print()
{
    ThermalPrinter& printer = m_context.container->read(thermalPrinterProvider);
    if (printer.isPrinting()) {
        if (m_context.overlay)
            m_context.overlay->showInfo(kBusy);
        return;
    }
    // The returned task is dropped and the coroutine runs on by itself, so nobody would receive an
    // exception from it; printTicket() therefore catches them all.
    printTicket(m_text->toPlainText());
}

// The text is taken by value because the coroutine outlives the call that started it.
QCoro::Task<void> CustomPrintScreen::printTicket(QString text)
{
    QPointer<CustomPrintScreen> self(this);
    QPointer<ThermalPrinter> printer(&m_context.container->read(thermalPrinterProvider));
    const auto& business = m_context.container->read(businessInfoProvider);
    // Copied out before the wait, so the ticket does not depend on the provider's state staying
    // the same. A loaded but empty record becomes a default one, and there is no transaction for
    // free text.
    PrintPurchaseTransactionModel model { business.value().value_or(BusinessInformationModel {}),
        std::nullopt };
    // Fetched now, because m_context can only be reached through the screen, which may be deleted
    // during the wait.
    ui::LoadingOverlay* overlay = m_context.overlay;
    QString failure;
    try {
        co_await printer->printCustomTicket(this, std::move(text), std::move(model));
    } catch (...) {
        // Only the text is kept here; the message is shown after the handler. An empty string
        // afterwards means there is nothing to report.
        failure = crud::errorText(std::current_exception());
    }
    // The screen is checked first: if the user has left it, the failure is not shown.
    if (self && !failure.isEmpty() && overlay)
        overlay->showError(QStringLiteral("Print error: ") + failure);
}

QWidget* makeCustomPrintScreen(AppContext& context, QWidget* parent)
{
    return new CustomPrintScreen(context, parent);
}

} // namespace orvella::printing
