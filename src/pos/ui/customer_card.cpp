/*
 * Shows who is buying and lets the name and phone be typed, with both fields bound to text
 * controllers in the shared PosSaleState. Clear acts on the state directly, while Select only
 * emits a signal for the owner. refresh() runs at construction and on each customerChanged, and
 * sets title, badge, border and phone counter anew. Two pieces of geometry are kept up separately:
 * eventFilter() cuts the title again when its label is resized, and placeCount() puts the counter
 * back inside the phone field.
 */
#include "pos/ui/customer_card.h"

#include "core/ui/layout_kit.h"
#include "pos/logic/customer_search.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/text_binding.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// A danger border stays red with the focus, so a wrong phone is still marked while it is being
// corrected; any other border turns to the accent colour there.
QString fieldStyle(const QColor& border)
{
    return QStringLiteral(
        "QLineEdit { background: white; border: 1px solid %1; border-radius: 8px; padding: 0 8px;"
        " color: %2; }"
        "QLineEdit:focus { border: 1.5px solid %3; }")
        .arg(border.name(), ui::role::kInk.name(),
            border == ui::role::kDanger ? ui::role::kDanger.name() : ui::role::kAccent.name());
}

} // namespace

CustomerCard::CustomerCard(PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("posCustomerCard"));
    // A QWidget subclass paints a style sheet background and border only with this attribute;
    // refresh() sets that sheet.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = ui::column(this, {12, 10, 12, 10}, 8);

    auto* top = ui::row(nullptr, 8);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(30, 30);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 15px; }").arg(ui::role::kSurface.name()));
    top->addWidget(m_icon);
    m_title = ps::label(QString(), 14, 700, ui::role::kInk, this);
    m_title->setObjectName(QStringLiteral("posCustomerTitle"));
    m_title->setMinimumWidth(40);
    // Ignored drops the text's width from the layout, so a long name cannot widen the card: the
    // label gets what the row has left, at least 40 px, and the text is cut to fit.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->installEventFilter(this);
    top->addWidget(m_title, 1);
    m_type = ps::badge(QString(), ui::role::kAccent, this);
    m_type->setObjectName(QStringLiteral("posCustomerType"));
    top->addWidget(m_type);
    m_clear = ps::textButton(QStringLiteral("Clear"), ui::role::kDanger, this);
    m_clear->setObjectName(QStringLiteral("posCustomerClear"));
    m_clear->setIcon(ps::icon(ps::Icon::Close, ui::role::kDanger));
    m_clear->setIconSize(QSize(12, 12));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_state.clearCustomer(); });
    top->addWidget(m_clear);
    auto* select = ps::filledButton(QStringLiteral("Select"), this);
    select->setObjectName(QStringLiteral("posCustomerSelect"));
    select->setIcon(ps::icon(ps::Icon::People, Qt::white));
    select->setIconSize(QSize(14, 14));
    select->setFixedHeight(30);
    connect(select, &QPushButton::clicked, this, &CustomerCard::selectRequested);
    top->addWidget(select);
    m_select = select;
    column->addLayout(top);

    auto* fields = ui::row(nullptr, 8);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("posCustomerName"));
    m_name->setPlaceholderText(QStringLiteral("Customer Name"));
    m_name->setFixedHeight(36);
    m_name->addAction(ps::icon(ps::Icon::Person, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_name->setStyleSheet(fieldStyle(ui::role::kBorder));
    bindText(m_name, m_state.customerNameController);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Words start with a capital.
        QString capitalised = text;
        // Raises a lower-case letter at the start or after a space and leaves the rest alone: "new
        // customer" becomes "New Customer", and capitals inside a word stay.
        for (qsizetype i = 0; i < capitalised.size(); ++i) {
            if ((i == 0 || capitalised.at(i - 1).isSpace()) && capitalised.at(i).isLower())
                capitalised[i] = capitalised.at(i).toUpper();
        }
        if (capitalised != text) {
            // setText() moves the cursor to the end, so its place is kept and restored; the length
            // is unchanged, so the place still fits. setText() does not emit textEdited, so this
            // slot is not entered again.
            const int cursor = m_name->cursorPosition();
            m_name->setText(capitalised);
            m_name->setCursorPosition(cursor);
        }
    });
    fields->addWidget(m_name, 1);

    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("posCustomerPhone"));
    m_phone->setPlaceholderText(QStringLiteral("Phone (10 Digits)"));
    m_phone->setFixedHeight(36);
    m_phone->addAction(ps::icon(ps::Icon::Phone, ui::role::kMuted), QLineEdit::LeadingPosition);
    // Typing admits digits only, at most 10; a phone filled in from a party stays as stored.
    m_phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), m_phone));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    bindText(m_phone, m_state.customerPhoneController);
    m_count = new QLabel(m_phone);
    m_count->setObjectName(QStringLiteral("posPhoneCount"));
    // The label lies over the field; clicks on it reach the field below.
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    fields->addWidget(m_phone, 1);
    column->addLayout(fields);

    connect(&m_state, &PosSaleState::customerChanged, this, &CustomerCard::refresh);
    refresh();
}

void CustomerCard::refresh()
{
    const std::optional<parties::Party>& party = m_state.selectedCustomer();
    m_icon->setPixmap(ps::pixmap(party ? ps::Icon::PersonFilled : ps::Icon::Person, ui::role::kAccent, 18));
    const QString title = party ? party->name.value_or(QStringLiteral("Customer")) : QStringLiteral("Customer Details");
    // The tooltip holds the full title, and eventFilter() cuts from it again, because the label's
    // own text may already be shortened.
    m_title->setToolTip(title);
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, qMax(40, m_title->width())));
    m_type->setVisible(party && party->type && !party->type->isEmpty());
    if (party && party->type)
        m_type->setText(*party->type);
    m_clear->setVisible(m_state.customerCardHasEntry());
    setStyleSheet(QStringLiteral("#posCustomerCard { background: white; border: %1px solid %2; border-radius: 14px; }")
                      .arg(party ? 2 : 1)
                      .arg(party ? ui::role::kAccent.name() : ui::role::kBorder.name()));

    const QString phone = m_phone->text();
    const PhoneCount count = phoneCount(phone);
    const bool wrongLength = count == PhoneCount::Short || count == PhoneCount::Long;
    // The added rule keeps 40 px on the right free for the counter; coming later, it wins over the
    // padding in fieldStyle().
    m_phone->setStyleSheet(fieldStyle(wrongLength ? ui::role::kDanger : ui::role::kBorder)
                           + QStringLiteral("QLineEdit { padding-right: 40px; }"));
    if (count == PhoneCount::Complete) {
        m_count->setPixmap(ps::pixmap(ps::Icon::Check, ui::role::kSuccess, 16));
        m_count->setText(QString());
    } else if (count == PhoneCount::Empty) {
        m_count->clear();
    } else {
        m_count->setPixmap(QPixmap());
        // A wrong length shows the number of characters, such as 7/10 or, for a stored phone,
        // 13/10.
        m_count->setText(QString::number(phone.size()) + QStringLiteral("/10"));
        m_count->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 11px; font-weight: 600; }")
                                   .arg(ui::role::kDanger.name()));
    }
    m_count->setVisible(count != PhoneCount::Empty);
    placeCount();
}

// CheckoutColumn calls this on every refreshCheckout() with the state's isCompleting(), so the
// lock is released the same way it is set.
void CustomerCard::setLocked(bool locked)
{
    m_name->setReadOnly(locked);
    m_phone->setReadOnly(locked);
    m_clear->setEnabled(!locked);
    m_select->setEnabled(!locked);
}

void CustomerCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCount();
}

bool CustomerCard::eventFilter(QObject* watched, QEvent* event)
{
    // The title is cut to the room the row leaves it, which changes with "Clear" and the badge.
    if (watched == m_title && event->type() == QEvent::Resize)
        m_title->setText(m_title->fontMetrics().elidedText(m_title->toolTip(), Qt::ElideRight, qMax(40, m_title->width())));
    return QWidget::eventFilter(watched, event);
}

// adjustSize() comes first because the position depends on the label's width: 30 px in a 200 px
// field gives x = 200 - 30 - 8 = 162. It runs at the end of refresh(), when the text may have
// changed, and on each resize of the card.
void CustomerCard::placeCount()
{
    m_count->adjustSize();
    m_count->move(m_phone->width() - m_count->width() - 8, (m_phone->height() - m_count->height()) / 2);
}

} // namespace orvella::pos
