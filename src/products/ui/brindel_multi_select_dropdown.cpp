/*
 * Lets the user tick several items in a popup menu and shows the ticked ones as removable chips.
 * The selection lives in one list of item indexes, kept in the order ticked; chips and check marks
 * are redrawn from it after each change. Menu taps and chip removals change that list, redraw, and
 * then report the values to the owner's callback, while a selection set by the owner is redrawn
 * without a report. The menu is built on first opening and reused, and its closing also reports
 * and starts a short pause in which clicks do not reopen it.
 */
#include "products/ui/brindel_multi_select_dropdown.h"

#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/widgets/input_decoration.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/ui/add_product_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// A menu row: the label, and a check mark while ticked; a press toggles it.
class MenuRow final : public QWidget {
public:
    MenuRow(const QString& label, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("multiSelectRow"));
        // A plain QWidget subclass paints its style sheet background, and so the hover colour,
        // only with this attribute.
        setAttribute(Qt::WA_StyledBackground);
        setMinimumHeight(48);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("#multiSelectRow { background: transparent; border-radius: 6px; }"
                                     "#multiSelectRow:hover { background: rgba(36, 54, 66, 64); }"));
        auto* row = ui::row(this, {14, 0, 14, 0});
        auto* text = new QLabel(label, this);
        text->setObjectName(QStringLiteral("multiSelectRowLabel"));
        text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ui::role::kInk.name()));
        row->addWidget(text, 1);
        check = new QLabel(this);
        check->setPixmap(ap::pixmap(ap::Icon::CheckCircle, ui::role::kAccent, 20));
        check->setStyleSheet(QStringLiteral("background: transparent;"));
        // Hidden explicitly, because the hidden flag of this label is the row's ticked state that
        // MultiSelectMenu::isChecked reads.
        check->hide();
        row->addWidget(check);
    }

    QLabel* check = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release inside the row, so a press can be called off by dragging away before
        // letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// --- The menu --------------------------------------------------------------------------------------

MultiSelectMenu::MultiSelectMenu(BrindelMultiSelectDropdown* owner)
    : QFrame(owner, Qt::Popup)
{
    // As a popup window the menu closes itself on a press outside it; as a child of the field it
    // is destroyed together with it.
    setObjectName(QStringLiteral("multiSelectMenu"));
    setStyleSheet(ui::cardStyleSheet(objectName(), Qt::white, 6));
    auto* content = new QWidget;
    auto* column = ui::column(content, {4, 4, 4, 4}, 0);
    for (int i = 0; i < owner->items().size(); ++i) {
        // Row i stands for item i for the life of the menu, so the index is captured by value. The
        // tap only calls the field, which changes the selection and then sets the check marks back
        // here.
        auto* row = new MenuRow(owner->items().at(i).label, [owner, i] { owner->toggle(i); }, content);
        column->addWidget(row);
        m_rows.append(row);
        m_checks.append(row->check);
    }
    if (owner->items().isEmpty()) {
        auto* none = new QLabel(S::of(owner).noItemFound(), content);
        none->setContentsMargins(14, 14, 14, 14);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
        column->addWidget(none);
    }
    auto* scroll = ap::transparentScroll(content, this);
    auto* layout = ui::column(this, {1, 1, 1, 1});
    layout->addWidget(scroll);
    // Grows with the rows up to 300, then scrolls. Five rows of 48 with the column's margins of 4
    // make 248, so the menu is 252 high; seven would need 348 and are held at 300.
    const int height = qMin(300, content->sizeHint().height() + 4);
    setFixedHeight(height);
}

QWidget* MultiSelectMenu::row(int index) const
{
    // An index out of range gives a null pointer.
    return m_rows.value(index);
}

bool MultiSelectMenu::isChecked(int index) const
{
    // Uses isHidden and not isVisible: a label in a closed menu is never visible, but its own
    // hidden flag still tells whether the item is ticked.
    return index >= 0 && index < m_checks.size() && !m_checks.at(index)->isHidden();
}

void MultiSelectMenu::setChecked(int index, bool checked)
{
    if (index >= 0 && index < m_checks.size())
        m_checks.at(index)->setVisible(checked);
}

void MultiSelectMenu::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Sent for every way of closing, by closeMenu or by a press outside, so the field needs no
    // other notice.
    emit closed();
}

// --- The field -----------------------------------------------------------------------------------

BrindelMultiSelectDropdown::BrindelMultiSelectDropdown(QList<MultiSelectDropdownMenuItem> items,
    const QString& labelText, std::function<void(const QVariantList&)> onChanged, const QVariantList& initialValues,
    const QString& hint, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_labelText(labelText)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("multiSelectDropdown"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Walks the items, not the given values, so the starting order is that of the items: with
    // items A, B, C and initial values C, A the selection is 0, 2. Values without an item are
    // dropped.
    for (int i = 0; i < m_items.size(); ++i) {
        if (initialValues.contains(m_items.at(i).value))
            m_selected.append(i);
    }

    m_face = new QStackedWidget;
    m_face->setMinimumHeight(30);
    auto* hintFace = new QWidget;
    auto* hintRow = ui::row(hintFace, {2, 0, 0, 0});
    auto* hintLabel = new QLabel(hint.isEmpty() ? S::of(this).selectItems() : hint, hintFace);
    hintLabel->setObjectName(QStringLiteral("multiSelectHint"));
    hintLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kHint.name()));
    auto* arrow = new QLabel(hintFace);
    arrow->setPixmap(ap::pixmap(ap::Icon::ChevronDown, ui::role::kAccent, 20));
    hintRow->addWidget(hintLabel, 1);
    hintRow->addWidget(arrow);
    // The hint must be added before the chips: showSelection picks page 0 for an empty selection
    // and page 1 otherwise.
    m_face->addWidget(hintFace);

    m_chips = new QWidget;
    m_chipRow = ui::row(m_chips, {0, 0, 0, 0}, 10);
    QScrollArea* chipScroll = ui::scrollArea(nullptr, QStringLiteral("multiSelectChips"));
    chipScroll->setWidget(m_chips);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ap::makeTransparent(chipScroll);
    // Has to follow setWidget, which turns the automatic background fill on for the widget it
    // receives.
    m_chips->setAutoFillBackground(false);
    chipScroll->setFixedHeight(30);
    // Both scroll bars are off, so dragging is how chips beyond the field's width are reached.
    QScroller::grabGesture(chipScroll->viewport(), QScroller::LeftMouseButtonGesture);
    m_face->addWidget(chipScroll);
    // A click on the shown selection opens the menu too (the chips' remove marks excepted).
    hintFace->installEventFilter(this);
    chipScroll->viewport()->installEventFilter(this);

    auto* decorator = new InputDecorator(kInputDecoration().withLabel(labelText), m_face, this);
    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(decorator);
    showSelection();
}

BrindelMultiSelectDropdown::~BrindelMultiSelectDropdown()
{
    // The menu goes with this field: its closing is no report.
    m_onChanged = {};
    // The menu is a child and is destroyed after this class's members; without the disconnect, a
    // closing at that point could still call menuClosed.
    if (m_menu)
        m_menu->disconnect(this);
}

bool BrindelMultiSelectDropdown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched != m_menu) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            openMenuOnClick();
        // Swallowing the release keeps it from travelling up to mouseReleaseEvent, where the same
        // click would be handled again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QVariantList BrindelMultiSelectDropdown::selectedValues() const
{
    QVariantList out;
    for (int i : m_selected)
        out.append(m_items.at(i).value);
    return out;
}

QStringList BrindelMultiSelectDropdown::chipLabels() const
{
    QStringList out;
    // Backwards through the selection: after ticking A and then C the chips read C, A while
    // selectedValues gives A, C.
    for (auto it = m_selected.crbegin(); it != m_selected.crend(); ++it)
        out.append(m_items.at(*it).label);
    return out;
}

void BrindelMultiSelectDropdown::setSelectedValues(const QVariantList& values)
{
    QList<int> kept;
    for (const QVariant& value : values) {
        for (int i = 0; i < m_items.size(); ++i) {
            // The order of the given values becomes the ticked order, and unknown values are
            // skipped. An item already taken is passed over, so a repeated value adds nothing
            // unless another item carries the same value.
            if (m_items.at(i).value == value && !kept.contains(i)) {
                kept.append(i);
                break;
            }
        }
    }
    m_selected = kept;
    // Does not report, so the owner may call this from within onChanged without starting a loop.
    showSelection();
}

void BrindelMultiSelectDropdown::showSelection()
{
    // The last layout item is the stretch, which has no widget; deleting its null pointer does
    // nothing.
    while (QLayoutItem* item = m_chipRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (auto it = m_selected.crbegin(); it != m_selected.crend(); ++it) {
        const int index = *it;
        auto* chip = new QWidget(m_chips);
        chip->setObjectName(QStringLiteral("multiSelectChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(QStringLiteral("#multiSelectChip { background: #EEF2F5; border-radius: 6px; }"));
        auto* row = ui::row(chip, {8, 3, 5, 3}, 4);
        auto* text = new QLabel(m_items.at(index).label, chip);
        text->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; background: transparent;")
                                .arg(ui::role::kInk.name()));
        auto* remove = new QPushButton(chip);
        remove->setObjectName(QStringLiteral("chipRemove"));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(16, 16);
        remove->setIcon(ap::icon(ap::Icon::Close, ui::role::kMuted));
        remove->setIconSize(QSize(12, 12));
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
        // Captures the index into m_items, not the chip's place in the row, which shifts as other
        // items are ticked.
        connect(remove, &QPushButton::clicked, this, [this, index] { removeChip(index); });
        row->addWidget(text);
        row->addWidget(remove);
        m_chipRow->addWidget(chip);
    }
    m_chipRow->addStretch(1);
    m_face->setCurrentIndex(m_selected.isEmpty() ? 0 : 1);
    // Before the first opening there is no menu to update; openMenu sets the marks then.
    if (m_menu) {
        for (int i = 0; i < m_items.size(); ++i)
            m_menu->setChecked(i, m_selected.contains(i));
    }
}

void BrindelMultiSelectDropdown::report()
{
    if (m_onChanged) {
        // The copy keeps the function alive for the whole call, even if the call destroys this
        // field and m_onChanged with it.
        const auto onChanged = m_onChanged;
        onChanged(selectedValues());
    }
}

void BrindelMultiSelectDropdown::toggle(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // removeOne tells whether the item was ticked. Ticking again puts it at the end: from 0, 2 a
    // tap on item 0 leaves 2, and another tap gives 2, 0, so its chip now comes first.
    if (!m_selected.removeOne(index))
        m_selected.append(index);
    // Redraws before reporting, so a callback that calls setSelectedValues has the last word on
    // what is shown.
    showSelection();
    report();
}

void BrindelMultiSelectDropdown::removeChip(int index)
{
    m_selected.removeOne(index);
    showSelection();
    report();
}

void BrindelMultiSelectDropdown::openMenu()
{
    if (isMenuOpen())
        return;
    if (!m_menu) {
        m_menu = new MultiSelectMenu(this);
        connect(m_menu, &MultiSelectMenu::closed, this, &BrindelMultiSelectDropdown::menuClosed);
    }
    // A newly built menu has every mark hidden, so the ticks are set from the selection before it
    // shows.
    for (int i = 0; i < m_items.size(); ++i)
        m_menu->setChecked(i, m_selected.contains(i));
    // At least 200 wide: a field of 160 gets a menu of 200, one of 320 a menu of 320.
    m_menu->setFixedWidth(qMax(width(), 200));
    // A popup is a window of its own and is placed in screen coordinates, here at the field's
    // lower left corner.
    m_menu->move(mapToGlobal(QPoint(0, height())));
    m_menu->show();
}

void BrindelMultiSelectDropdown::closeMenu()
{
    // Hiding runs the same path as a press outside: hideEvent, closed, menuClosed and one more
    // report.
    if (isMenuOpen())
        m_menu->hide();
}

bool BrindelMultiSelectDropdown::isMenuOpen() const
{
    return m_menu && m_menu->isVisible();
}

void BrindelMultiSelectDropdown::menuClosed()
{
    // Started before the report, so the pause counts from the closing and not from the end of the
    // callback.
    m_sinceClosed.start();
    report();
}

void BrindelMultiSelectDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openMenuOnClick();
    QWidget::mouseReleaseEvent(event);
}

// The timer is invalid until the menu has closed once, so the first click opens at once. Later, a
// release 120 ms after closing is ignored and one after 400 ms opens the menu.
void BrindelMultiSelectDropdown::openMenuOnClick()
{
    // The press that closed the menu ends on this field: it must not open it again.
    if (m_sinceClosed.isValid() && m_sinceClosed.elapsed() < 250)
        return;
    openMenu();
}

void BrindelMultiSelectDropdown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Keys skip the pause, which concerns only the mouse release that follows a closing press.
        openMenu();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace orvella::products
