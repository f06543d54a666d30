/*
 * Builds the content of a customer sheet in one pass from a copy of the party list: a search
 * field, a frame of suggestions, a walk-in row and one row per party. Typing rebuilds the
 * suggestions alone; the full list below is built once and is not filtered. A click on a party, a
 * suggestion or the walk-in row leaves through the chosen signal, so the body neither closes the
 * sheet nor stores the new choice. Both lists share partyRow(), and customerPickerLook() describes
 * the sheet around the body.
 */
#include "sales/ui/customer_picker_body.h"

#include "core/documents/format/number_format.h"
#include "core/json/number_math.h"
#include "core/records/party_search.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/ui/text_look.h"
#include "core/widgets/clickable_frame.h"
#include "sales/logic/sale_screen/customer_search.h"
#include "sales/ui/widgets/sales_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

// The radius of 18 is half the fixed side of 36, which turns the square label into a circle;
// change the two together. Filled means white on solid accent, otherwise accent on a 10% tint.
QLabel* initialAvatar(const parties::Party& party, bool filled, QWidget* parent)
{
    auto* avatar = new QLabel(customerInitial(party), parent);
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        QStringLiteral("QLabel { border-radius: 18px; background: %1; color: %2; font-weight: 700; }")
            .arg(filled ? ui::role::kAccent.name() : ui::tint(ui::role::kAccent, 0.10).name(QColor::HexArgb),
                filled ? QStringLiteral("white") : ui::role::kAccent.name()));
    return avatar;
}

// Returns text that carries its own leading bullet, so callers can append it straight to a
// subtitle. A missing due, or one not greater than a default JsonNumber, gives an empty string and
// leaves no stray bullet.
QString dueText(const parties::Party& party)
{
    if (party.due && *party.due > JsonNumber())
        return QStringLiteral(" \u2022 Due: ") + orvella::currency() + party.due->toString();
    return {};
}

// The name serves as object name and as the "#name" style selector, so the background and radius
// apply to this frame and not to the labels in it. It must therefore be unique and valid as a
// selector. The trailing widget may be null.
ClickableFrame* partyRow(const QString& name, const parties::Party& party, const QString& subtitle, bool chosen,
    QWidget* trailing, QWidget* parent)
{
    auto* row = new ClickableFrame(parent);
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 10px; }")
                           .arg(name,
                               chosen ? ui::tint(ui::role::kAccent, 0.08).name(QColor::HexArgb)
                                      : QStringLiteral("transparent")));
    auto* layout = ui::row(row, {8, 6, 8, 6}, 10);
    layout->addWidget(initialAvatar(party, chosen, row));
    auto* texts = ui::column(nullptr, 1);
    auto* title = new QLabel(party.name.value_or(QString()), row);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: %2;")
                             .arg(chosen ? ui::role::kAccent.name() : ui::role::kInk.name(),
                                 chosen ? QStringLiteral("700") : QStringLiteral("500")));
    texts->addWidget(title);
    auto* line = new QLabel(subtitle, row);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    texts->addWidget(line);
    layout->addLayout(texts, 1);
    // Callers create the trailing label without a parent, because the row does not exist yet at
    // that point; here the row takes ownership of it.
    if (trailing) {
        trailing->setParent(row);
        layout->addWidget(trailing);
    }
    return row;
}

QLabel* iconLabel(ss::Icon glyph, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(ss::pixmap(glyph, color, 18));
    return label;
}

} // namespace

CustomerPickerBody::CustomerPickerBody(
    QList<parties::Party> parties, std::optional<JsonNumber> chosenId, const QString& searchText, QWidget* parent)
    : QWidget(parent)
    , m_parties(std::move(parties))
    , m_chosenId(std::move(chosenId))
    , m_search(new QLineEdit(this))
    , m_suggestions(new QFrame(this))
    , m_suggestionRows(new QVBoxLayout(m_suggestions))
{
    setObjectName(QStringLiteral("customerPicker"));
    auto* column = ui::column(this, {0, 4, 0, 0}, 8);

    m_search->setObjectName(QStringLiteral("customerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by name or phone..."));
    m_search->addAction(ss::icon(ss::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(40);
    // The text is set before textChanged is connected further down, so filling in the earlier
    // search does not emit searchChanged.
    m_search->setText(searchText);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 8px;"
                                           " font-size: 14px; }")
                                .arg(ui::role::kBorder.name()));
    column->addWidget(m_search);

    m_suggestions->setObjectName(QStringLiteral("customerSuggestions"));
    m_suggestions->setStyleSheet(QStringLiteral("#customerSuggestions { background: white; border: 1px solid %1;"
                                                " border-radius: 10px; }")
                                     .arg(ui::role::kBorder.name()));
    m_suggestionRows->setContentsMargins(4, 4, 4, 4);
    m_suggestionRows->setSpacing(0);
    column->addWidget(m_suggestions);

    auto* clear = new ClickableFrame(this);
    clear->setObjectName(QStringLiteral("walkInClear"));
    clear->setCursor(Qt::PointingHandCursor);
    auto* clearRow = ui::row(clear, {8, 8, 8, 8}, 10);
    clearRow->addWidget(iconLabel(ss::Icon::Person, ui::role::kAccent, clear));
    auto* clearText = new QLabel(QStringLiteral("Walk-in Customer (Clear Selection)"), clear);
    ui::setTextLook(clearText, 14, 600, ui::role::kAccent);
    clearRow->addWidget(clearText, 1);
    // An empty optional stands for the walk-in customer, which lets one signal carry both kinds of
    // choice.
    connect(clear, &ClickableFrame::clicked, this, [this] { emit chosen(std::nullopt); });
    column->addWidget(clear);

    auto* scroll = ui::scrollArea(this);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    auto* listHolder = new QWidget(scroll);
    listHolder->setObjectName(QStringLiteral("customerList"));
    listHolder->setStyleSheet(QStringLiteral("#customerList { background: white; }"));
    auto* list = ui::column(listHolder, {0, 0, 0, 0}, 0);
    for (int i = 0; i < m_parties.size(); ++i) {
        const parties::Party& party = m_parties.at(i);
        // Both ids must be present to compare: a party without an id is never ticked, and without
        // a chosen id no row is.
        const bool isChosen = m_chosenId && party.id && *m_chosenId == *party.id;
        const QString subtitle = party.phone.value_or(QStringLiteral("No phone")) + dueText(party);
        auto* row = partyRow(QStringLiteral("customerRow_%1").arg(i), party, subtitle, isChosen,
            isChosen ? iconLabel(ss::Icon::Check, ui::role::kAccent, nullptr) : nullptr, listHolder);
        // The lambda holds its own copy of the party, so the signal does not depend on the loop's
        // reference.
        connect(row, &ClickableFrame::clicked, this, [this, party] { emit chosen(party); });
        if (i > 0) {
            list->addWidget(ui::ruleLine(listHolder));
        }
        list->addWidget(row);
    }
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // its rows.
    list->addStretch(1);
    scroll->setWidget(listHolder);
    column->addWidget(scroll, 1);

    // Listeners hear the new text first, then the suggestions are rebuilt from the field itself.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        emit searchChanged(text);
        showSuggestions();
    });
    // The connection above misses the text already in the field, so this first call shows its
    // suggestions, or hides the frame when the field is empty.
    showSuggestions();
    // Focus waits for the next turn of the event loop, since the body is still under construction
    // here and not yet on screen. With the field as the timer's context, the call is dropped if
    // the field is destroyed first.
    QTimer::singleShot(0, m_search, [this] { m_search->setFocus(); });
}

// Throws away the old suggestion rows and builds new ones for the current text. The frame shows
// just when there is text and at least one match, so focus in an empty field does not open it.
void CustomerPickerBody::showSuggestions()
{
    // takeAt() hands over the layout item but not its widget, so both are deleted. The loop ends
    // when the layout is empty and takeAt() returns null.
    while (QLayoutItem* item = m_suggestionRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The suggestions open while something is typed.
    const bool typing = m_search->hasFocus() || !m_search->text().isEmpty();
    const QList<parties::Party> found = typing ? parties::suggestCustomers(m_parties, m_search->text()) : QList<parties::Party> {};
    m_suggestions->setVisible(typing && !m_search->text().isEmpty() && !found.isEmpty());
    // At most six rows are built: nine matches give rows 0 to 5, two matches give rows 0 and 1.
    const int shown = int(qMin<qsizetype>(found.size(), 6));
    for (int i = 0; i < shown; ++i) {
        const parties::Party& party = found.at(i);
        const QString subtitle = party.phone.value_or(QStringLiteral("No phone")) + QStringLiteral(" \u2022 ")
            + party.type.value_or(QStringLiteral("Retailer")) + dueText(party);
        auto* row = partyRow(QStringLiteral("customerSuggestion_%1").arg(i), party, subtitle, false,
            iconLabel(ss::Icon::ChevronRight, ui::role::kMuted, nullptr), m_suggestions);
        // The copy is needed here: the found list is local and gone when this method returns, long
        // before a click.
        connect(row, &ClickableFrame::clicked, this, [this, party] { emit chosen(party); });
        m_suggestionRows->addWidget(row);
    }
}

// The title and the close button are given as functions because each needs the parent widget it is
// created in, which is known once the sheet calls them.
CustomerPickerSheet::Look customerPickerLook()
{
    CustomerPickerSheet::Look look;
    look.sheetName = QStringLiteral("customerPickerSheet");
    look.panelName = QStringLiteral("saleSheetPanel");
    look.cornerRadius = 18;
    look.minPanelWidth = 360;
    look.maxPanelWidth = 720;
    look.margins = QMargins(20, 8, 20, 16);
    look.handleSize = QSize(40, 4);
    look.divider = CustomerPickerSheet::Look::Divider::Line;
    look.growsWithBody = true;
    look.icon = ss::pixmap(ss::Icon::People, ui::role::kAccent, 22);
    look.title = [](const QString& text, QWidget* parent) {
        auto* caption = new QLabel(text, parent);
        caption->setObjectName(QStringLiteral("saleSheetTitle"));
        ui::setTextLook(caption, 17, 700, ui::role::kInk);
        return caption;
    };
    look.closeButton = [](QWidget* parent) {
        auto* close = ss::iconButton(ss::Icon::Close, ui::role::kMuted, QStringLiteral("Close"), parent, 20);
        close->setObjectName(QStringLiteral("saleSheetClose"));
        return close;
    };
    return look;
}

} // namespace orvella::sales
