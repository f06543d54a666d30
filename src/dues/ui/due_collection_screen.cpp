/*
 * Lays out the screen on which a party's due is collected and wires its widgets to the flow
 * methods that react to them. The constructor stacks a loading page, a failure page and the form,
 * then watches the business record and the party's invoices, which decide what is shown. The
 * form's parts share the paid field: typing and payment rows both change its text, and that one
 * signal leads to the check against the total. Building order matters, because later parts use
 * widgets that earlier ones created. Tab order is worked out again whenever the payment rows are
 * laid out anew.
 */
#include "dues/ui/due_collection_screen.h"
#include "core/ui/centred_content.h"
#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "dues/ui/due_invoice_choice.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/payments/multi_payment_widget.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/see_through_scroll.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/page_escape.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pos_modern_text_field.h"
#include "dues/logic/due_providers.h"
#include "dues/logic/due_repo.h"
#include "dues/logic/due_rules.h"
#include "dues/ui/due_style.h"
#include "invoices/ui/invoice_screens.h"
#include "parties/logic/party_providers.h"

#include <QComboBox>
#include <QEvent>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvella::dues {

namespace st = due_style;

namespace {

constexpr int kMaxWidth = 900;

// The paid field's filter: an optional minus, then what the payment rows' amounts keep (digits,
// one point, at most two decimals), so that a single row always holds what the field holds.
// What goes beyond is cut off, whether typed, pasted or set.
class PaidAmountFilter final : public QValidator {
public:
    using QValidator::QValidator;

    // Never refuses an edit. QLineEdit takes over the changed input, so a paste that is too long
    // is shortened where Invalid would throw it away whole. With the cursor at the end, "-12.345"
    // becomes "-12.34" and the cursor moves from 7 to 6.
    State validate(QString& input, int& pos) const override
    {
        // The minus is set aside while the digits are trimmed and put back after. A negative
        // amount can therefore stand in the field, but save() goes on only with a paid amount
        // above zero.
        const bool negative = input.startsWith(u'-');
        const QString kept = (negative ? QStringLiteral("-") : QString())
            + DecimalInputFilter::leadingPart(negative ? input.mid(1) : input);
        // What is kept is the front of the input, so equal lengths mean equal text and comparing
        // sizes is enough.
        if (kept.size() != input.size()) {
            input = kept;
            pos = std::min<int>(pos, int(kept.size()));
        }
        return Acceptable;
    }
};

// The page of a read that failed, named name: its error in plain text (named textName) and Retry
// (named retryName), side by side when row is set, else the text over the button.
QWidget* failedPage(const QString& name, const QString& textName, const QString& retryName, bool row,
    QLabel*& text, QPushButton*& retry, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    // Both out-parameters are set on either layout. The label gets its words later, from the error
    // message of the failed read, and the caller connects the button, since only it knows what to
    // read again.
    text = ui::centredMessage(textName, page);
    retry = st::secondaryButton(S::of(parent).retry(), page);
    retry->setObjectName(retryName);
    if (row) {
        auto* layout = ui::row(page, {0, 0, 0, 0}, 10);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(text, 1);
        layout->addWidget(retry, 0, Qt::AlignVCenter);
    } else {
        auto* layout = new QVBoxLayout(page);
        layout->addStretch(1);
        layout->addWidget(text);
        layout->addWidget(retry, 0, Qt::AlignHCenter);
        layout->addStretch(1);
    }
    return page;
}

// Starts empty and is filled by showAmounts(). That method also restyles the amount left with size
// 15 and weight 700, so the size given here for that label has to agree with it, or the text
// changes size on the first update.
QLabel* moneyLabel(const QString& name, int size, QWidget* parent)
{
    auto* label = st::text(QString(), size, 700, ui::role::kInk, parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The id is taken from m_party because the party argument has already been moved from, so m_party
// has to be declared before m_partyId. A party without an id gets 0, and the invoice list is then
// asked for under 0.
DueCollectionScreen::DueCollectionScreen(AppContext& context, parties::Party party, QWidget* parent)
    : ContextScreen(context, parent)
    , m_party(std::move(party))
    , m_partyId(m_party.id ? qint64(std::llround(m_party.id->toDouble())) : 0)
{
    setObjectName(QStringLiteral("dueCollectionScreen"));
    auto* clock = context.service<Clock>(QString::fromLatin1(channels::clock));
    // Set before buildPage(), which writes this date into the date field. The time of day is kept
    // as well: pickDate() replaces only the day.
    m_selectedDate = clock ? clock->now() : QDateTime::currentDateTime();

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("dueCollectionStack"));
    // The pages are added in the order loading, failed, form. showBusiness() selects them by
    // index, so this order must match its Loading, Failed and Ready.
    m_stack->addWidget(ui::loadingPage(QStringLiteral("dueCollectionLoading"), m_stack));
    QPushButton* businessRetry = nullptr;
    m_stack->addWidget(failedPage(QStringLiteral("dueCollectionFailed"), QStringLiteral("dueCollectionError"),
        QStringLiteral("dueCollectionRetry"), false, m_businessError, businessRetry, m_stack));
    // Only asks for a new read. The watch set up below then brings the page up to date through
    // showBusiness().
    connect(businessRetry, &QPushButton::clicked, this, [this] { m_container.refresh(businessInfoProvider); });
    m_stack->addWidget(buildPage());

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_stack, m_container, this));

    // Return and the keypad's Enter are different keys to Qt, hence two shortcuts. They call
    // save() directly, so a disabled button does not hold them back; the m_saving check at the top
    // of save() does.
    for (const QKeySequence& keys : { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto* saving = new QShortcut(keys, this);
        // Works only while the focus is in this screen. The default context would answer anywhere
        // in the window.
        saving->setContext(Qt::WidgetWithChildrenShortcut);
        connect(saving, &QShortcut::activated, this, [this] { save(); });
    }
    // Escape cancels, as the button does; an open drop-down keeps it, and typed work is asked about.
    ui::watchUnsavedWork(this);
    // Needs m_cancel, so it comes after buildPage(). The weak pointer covers an Escape that
    // arrives once the button is gone.
    ui::leaveOnEscape(this, [cancel = QPointer<QPushButton>(m_cancel)] {
        if (cancel)
            cancel->click();
    });

    // Watching starts only now because both handlers write to widgets that buildPage() creates.
    // The two direct calls after it show what is already known, without waiting for a change.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showBusiness(); });
    m_invoicesWatch = m_container.watch(dueInvoiceListProvider(m_partyId), this, [this](const auto&) { showInvoices(); });
    showBusiness();
    showInvoices();
}

DueCollectionScreen::~DueCollectionScreen() = default;

// Applies the shared rule to the current total. The dues:: prefix is needed because this method
// hides the function of the same name in the namespace.
double DueCollectionScreen::calculateDueAmount(double paid) const
{
    return dues::calculateDueAmount(m_totalAmount, paid);
}

// Builds the form from top to bottom. buildSummary() must run before the payment widget is made,
// as that widget is handed m_paid. The paid field's signal is connected last, when the labels its
// handler writes to exist.
QWidget* DueCollectionScreen::buildPage()
{
    const S& s = S::of(this);
    const ui::SeeThroughScroll page = ui::seeThroughScroll(
        m_stack, QStringLiteral("dueCollectionPage"), QStringLiteral("dueCollectionHolder"));
    QScrollArea* scroll = page.scroll;
    QWidget* holder = page.holder;
    auto* content = ui::centredContent(holder, { 24, 12, 24, 24 }, kMaxWidth);
    auto* column = ui::column(content, {0, 0, 0, 0}, 12);

    column->addWidget(
        st::text(s.collectDue(), 22, 700, ui::role::kInk, content, QStringLiteral("dueCollectionTitle")));
    column->addWidget(buildChoiceRow(content));

    auto* dueLine = new QWidget(content);
    dueLine->setObjectName(QStringLiteral("dueTotalDueLine"));
    auto* dueRow = ui::row(dueLine, {0, 0, 4, 0}, 0);
    dueRow->addStretch(1);
    dueRow->addWidget(st::text(s.totalDueAmount() + QStringLiteral(": "), 14, 600, ui::role::kMuted, dueLine,
        QStringLiteral("dueTotalDueLabel")));
    // Shows the due from the party record at first. showInvoices() replaces it only after a save
    // whose outcome was unconfirmed.
    m_totalDue = st::text(totalDueFigure(orvella::currency(), m_party), 14, 700, st::kDueOrange, dueLine,
        QStringLiteral("dueTotalDueFigure"));
    dueRow->addWidget(m_totalDue);
    column->addWidget(dueLine);

    TextFieldOptions nameOptions;
    nameOptions.label = s.customerName();
    nameOptions.readOnly = true;
    auto* name = new PosModernTextField(nameOptions, content);
    name->setObjectName(QStringLiteral("dueCustomerName"));
    name->setText(m_party.name.value_or(QString()));
    // Click focus keeps the read-only name out of the Tab order, while its text can still be
    // selected with the mouse.
    name->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    column->addWidget(name);

    column->addWidget(buildSummary(content));

    auto* paymentCard = st::card(QStringLiteral("duePaymentCard"), content);
    auto* paymentColumn = ui::column(paymentCard, {18, 14, 18, 14});
    sales::MultiPaymentOptions options;
    // Only the exact type "Supplier" loses the cheque option; a party without a type keeps it.
    options.showChequeOption = !(m_party.type && *m_party.type == QLatin1String("Supplier"));
    options.showWalletOption = true;
    // With one row the paid field can be typed in; from two rows on it is read-only and follows
    // their sum. The null check covers a call made while the widget is still being constructed and
    // m_payments is not yet assigned.
    options.onPaymentsChanged = [this] { m_paid->setReadOnly(m_payments && m_payments->rowCount() >= 2); };
    m_payments = new sales::MultiPaymentWidget(m_container, m_paid, std::move(options), paymentCard);
    m_payments->setObjectName(QStringLiteral("multiPaymentWidget"));
    // Rows come and go: Tab follows them as they stand, whenever they are laid out anew.
    m_payments->installEventFilter(this);
    paymentColumn->addWidget(m_payments);
    column->addWidget(paymentCard);

    column->addWidget(buildButtons(content));
    column->addStretch(1);
    scroll->setWidget(holder);

    // Every change of the paid amount, typed or summed from the payment rows, is checked here.
    connect(m_paid, &QLineEdit::textChanged, this, &DueCollectionScreen::onPaidTextChanged);
    return scroll;
}

QWidget* DueCollectionScreen::buildChoiceRow(QWidget* parent)
{
    const S& s = S::of(this);
    auto* row = new QWidget(parent);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 14);

    m_invoiceArea = new QStackedWidget(row);
    // A fixed height keeps the form from jumping when the area switches between loading, error and
    // drop-down. With margins of 5 above and below, the drop-down gets 58 - 10 = 48.
    m_invoiceArea->setFixedHeight(58);
    // As with the outer stack, the order loading, failed, choice must match the indexes
    // showInvoices() uses.
    m_invoiceArea->addWidget(ui::loadingPage(QStringLiteral("dueInvoiceLoading"), m_invoiceArea));
    QPushButton* invoiceRetry = nullptr;
    m_invoiceArea->addWidget(failedPage(QStringLiteral("dueInvoiceFailed"), QStringLiteral("dueInvoiceError"),
        QStringLiteral("dueInvoiceRetry"), true, m_invoiceError, invoiceRetry, m_invoiceArea));
    connect(invoiceRetry, &QPushButton::clicked, this,
        [this] { m_container.refresh(dueInvoiceListProvider(m_partyId)); });
    auto* choice = new InvoiceChoice(m_invoiceArea);
    choice->setObjectName(QStringLiteral("dueInvoiceChoice"));
    choice->setPlaceholderText(s.selectAInvoice());
    // The flow casts this pointer back to InvoiceChoice without a check, so nothing but an
    // InvoiceChoice may be stored here.
    m_invoiceChoice = choice;
    QToolButton* invoiceClear = choice->clearButton();
    // activated fires only when the user picks an entry, not on setCurrentIndex(). Refilling the
    // list therefore never reaches chooseInvoice(), which would empty the paid amount. Picking the
    // same invoice again does fire it.
    connect(choice, &QComboBox::activated, this, &DueCollectionScreen::chooseInvoice);
    connect(invoiceClear, &QToolButton::clicked, this, &DueCollectionScreen::clearInvoice);
    auto* choiceBox = new QWidget(m_invoiceArea);
    auto* choiceLayout = ui::column(choiceBox, {0, 5, 0, 5});
    choiceLayout->addWidget(choice);
    m_invoiceArea->addWidget(choiceBox);
    layout->addWidget(m_invoiceArea, 1);

    m_datePick = new QToolButton;
    m_datePick->setObjectName(QStringLiteral("dueDatePick"));
    m_datePick->setIcon(QIcon(st::pixmap(st::Icon::Calendar, ui::role::kAccent, 18)));
    m_datePick->setIconSize(QSize(18, 18));
    m_datePick->setAutoRaise(true);
    m_datePick->setCursor(Qt::PointingHandCursor);
    // The button is the keyboard's way to the date, since the field beside it takes focus by click
    // only.
    m_datePick->setFocusPolicy(Qt::StrongFocus);
    m_datePick->setToolTip(s.date());
    TextFieldOptions dateOptions;
    dateOptions.label = s.date();
    dateOptions.readOnly = true;
    dateOptions.suffix = m_datePick;
    m_date = new PosModernTextField(dateOptions, row);
    m_date->setObjectName(QStringLiteral("dueDateField"));
    m_date->lineEdit()->setFocusPolicy(Qt::ClickFocus);
    // The C locale keeps the digits and format the same in every interface language; pickDate()
    // writes the date the same way.
    m_date->setText(QLocale::c().toString(m_selectedDate.date(), QStringLiteral("yyyy-MM-dd")));
    // The returned task can be dropped: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_datePick, &QToolButton::clicked, this, [this] { pickDate(); });
    connect(m_date, &PosModernTextField::tapped, this, [this] { pickDate(); });
    layout->addWidget(m_date, 1);
    return row;
}

// Creates m_total, m_paid and m_left. The figures stay empty until showAmounts() first runs, from
// the constructor's call to showInvoices().
QWidget* DueCollectionScreen::buildSummary(QWidget* parent)
{
    const S& s = S::of(this);
    auto* card = st::card(QStringLiteral("dueSummaryCard"), parent);
    auto* column = ui::column(card, {18, 14, 18, 14}, 10);

    auto* header = new QHBoxLayout;
    header->addWidget(st::text(s.totalAmount(), 17, 700, ui::role::kInk, card));
    header->addStretch(1);
    m_total = moneyLabel(QStringLiteral("dueTotalAmount"), 17, card);
    header->addWidget(m_total);
    column->addLayout(header);

    auto* paidRow = new QHBoxLayout;
    paidRow->addWidget(st::text(s.paidAmount(), 14, 500, ui::role::kMuted, card));
    paidRow->addStretch(1);
    m_paid = new QLineEdit(card);
    m_paid->setObjectName(QStringLiteral("duePaidField"));
    m_paid->setPlaceholderText(QStringLiteral("0"));
    m_paid->setAlignment(Qt::AlignRight);
    m_paid->setFixedWidth(200);
    m_paid->setMinimumHeight(38);
    // Only a hint for on-screen keyboards; the validator below does the actual limiting.
    m_paid->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // QLineEdit does not take ownership of a validator, so the field is made its parent to have it
    // deleted along with it.
    m_paid->setValidator(new PaidAmountFilter(m_paid));
    m_paid->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                       " padding: 0 10px; font-size: 15px; color: %2; }"
                       "QLineEdit:focus { border: 1.5px solid %3; }"
                       "QLineEdit:read-only { background: %4; }")
            .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name(),
                ui::role::kSurface.name()));
    paidRow->addWidget(m_paid);
    column->addLayout(paidRow);

    column->addWidget(ui::ruleLine(card));

    auto* leftRow = new QHBoxLayout;
    leftRow->addWidget(st::text(s.dueAmount(), 15, 600, ui::role::kInk, card));
    leftRow->addStretch(1);
    m_left = moneyLabel(QStringLiteral("dueAmountLeft"), 15, card);
    leftRow->addWidget(m_left);
    column->addLayout(leftRow);
    return card;
}

// Creates m_cancel and m_save, which Escape and orderTabs() rely on. save() switches its button
// off, and endSaving() switches it on again after a failure or once the due has been read anew.
QWidget* DueCollectionScreen::buildButtons(QWidget* parent)
{
    const S& s = S::of(this);
    auto* box = new QWidget(parent);
    auto* row = ui::row(box, {0, 8, 0, 0});
    m_cancel = st::secondaryButton(s.cancel(), box);
    m_cancel->setObjectName(QStringLiteral("dueCancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { navigation::popIfOnTop(this); });
    m_save = st::primaryButton(s.save(), box);
    m_save->setObjectName(QStringLiteral("dueSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    row->addWidget(m_cancel, 1);
    row->addWidget(m_save, 1);
    return box;
}

// Only listens: the event is passed on in every case. Adding or removing a row posts a
// LayoutRequest to the payment widget, and the flag merges several of them into one pass, so three
// requests in a row lead to a single orderTabs().
bool DueCollectionScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_payments && event->type() == QEvent::LayoutRequest && !m_tabOrderPending) {
        m_tabOrderPending = true;
        // Waits for the next turn of the event loop, when the rows have their new positions, which
        // orderTabs() sorts by. With this screen as context, the call is dropped if the screen is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the sorting, so a request that comes later schedules a new pass.
            m_tabOrderPending = false;
            orderTabs();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void DueCollectionScreen::orderTabs()
{
    // The invoice, the date, the paid field, the payment rows top to bottom, then the buttons.
    QList<QWidget*> rows;
    // The search goes through all levels and returns widgets in object-tree order, which need not
    // be the order on screen.
    for (QWidget* widget : m_payments->findChildren<QWidget*>()) {
        // Tests the Tab bit, so StrongFocus and WheelFocus match too, while ClickFocus and NoFocus
        // do not.
        if (widget->focusPolicy() & Qt::TabFocus)
            rows.append(widget);
    }
    // Positions are mapped to the payment widget because the inputs may have different parents.
    // Sorting is by y, then x: (200,0), (0,40), (0,0) becomes (0,0), (200,0), (0,40). Widgets at
    // the same point keep their found order.
    std::stable_sort(rows.begin(), rows.end(), [this](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(m_payments, QPoint(0, 0));
        const QPoint pb = b->mapTo(m_payments, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<QWidget*> chain { m_invoiceChoice, m_datePick, m_paid };
    chain += rows;
    chain << m_cancel << m_save;
    // Each call links one neighbouring pair, so the pairs must be set from front to back. Four
    // payment inputs make a chain of 3 + 4 + 2 = 9 widgets and 8 links.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace orvella::dues
