/*
 * Builds the widgets the money pages have in common and the list that shows their rows. A page
 * fills a body with titled columns, labelled fields and bars, then hands it to installBody, which
 * lays it into the page. List data goes in as MoneyRow values through MoneyRowsModel::setRows,
 * comes out by role in data(), and is drawn by MoneyRowDelegate. The delegate has no widget per
 * row, so buttonRect is the one place that says where a row's button stands: painting, click
 * testing and menu placement all ask it and have to agree. moneyListView joins view, model and
 * delegate, and openMenusOf expects a view set up that way.
 */
#include "cash_bank/ui/money_ui.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/ui/button_look.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/pos_date_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella::cash_bank::ui {

QLabel* plainLabel(const QString& text, QWidget* parent, const QString& css)
{
    // The full qualification matters: inside this namespace an unqualified plainLabel would be
    // this function calling itself, and ui:: alone would name cash_bank::ui.
    QLabel* label = orvella::ui::plainLabel(text, parent);
    if (!css.isEmpty())
        label->setStyleSheet(css);
    return label;
}

QPushButton* primaryButton(const QString& text, QWidget* parent, const char* name)
{
    // The minimum height of 40 matches secondaryButton and line(), so buttons and fields side by
    // side line up. The disabled fill is a paler blue, which sets a disabled button apart from one
    // that can be pressed.
    auto* button = orvella::ui::styledButton(text,
        {.fill = kPrimary, .text = Qt::white, .radius = 8, .paddingVertical = 8, .paddingHorizontal = 22,
            .fontWeight = 600, .disabledFill = QColor(0x9C, 0xC8, 0xF0), .minimumHeight = 40},
        parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* secondaryButton(const QString& text, QWidget* parent, const char* name, QColor colour)
{
    auto* button = orvella::ui::styledButton(text,
        {.fill = Qt::white, .text = colour, .borderWidth = 1, .border = colour, .radius = 8, .paddingVertical = 8,
            .paddingHorizontal = 22, .fontWeight = 600, .minimumHeight = 40},
        parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The body is returned without a parent, so it belongs to the caller until a layout or installBody
// takes it in. The name serves twice, as object name and as style sheet selector, so it must be
// usable as a "#name" selector.
QWidget* surfaceBody(const char* name, const QString& fieldsCss)
{
    auto* body = new QWidget;
    body->setObjectName(QString::fromLatin1(name));
    body->setAttribute(Qt::WA_StyledBackground);
    // The "#name" selector keeps the background on the body itself; a bare declaration would be
    // inherited by every child widget. fieldsCss is joined on after arg() has run, so its own
    // placeholders must already be filled in.
    body->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(QString::fromLatin1(name), kSurface.name()) + fieldsCss);
    return body;
}

QWidget* pageBody(const char* name)
{
    return surfaceBody(name,
        QStringLiteral(
            "QLineEdit { background: white; border: 1px solid %1; border-radius: 8px; padding: 6px 10px; }")
            .arg(orvella::ui::role::kBorder.name()));
}

QWidget* formFieldsBody(const char* name)
{
    return surfaceBody(name,
        QStringLiteral("QLineEdit, QPlainTextEdit, QComboBox { background: white; border: 1px solid %1;"
                       " border-radius: 8px; padding: 6px 10px; }")
            .arg(orvella::ui::role::kBorder.name()));
}

// The bar goes in first, so whatever the caller adds to the returned column lands below it. page
// is the widget the close button pops, which need not be body.
QVBoxLayout* titledColumn(QWidget* body, const QString& title, QWidget* page, bool closeable)
{
    auto* column = orvella::ui::column(body, {0, 0, 0, 0}, 0);
    column->addWidget(titleBar(title, page, closeable));
    return column;
}

QWidget* titleBar(const QString& title, QWidget* page, bool closeable)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("moneyTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#moneyTitleBar { background: white; border-bottom: 1px solid %1; }")
                           .arg(orvella::ui::role::kBorder.name()));
    auto* row = orvella::ui::row(bar, {24, 14, 16, 14});
    auto* label = plainLabel(title, bar, QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(kInk.name()));
    label->setObjectName(QStringLiteral("pageTitle"));
    row->addWidget(label);
    row->addStretch(1);
    if (closeable) {
        auto* close = new QToolButton(bar);
        close->setObjectName(QStringLiteral("closeButton"));
        close->setText(QStringLiteral("✕"));
        close->setToolTip(QStringLiteral("Close"));
        close->setAutoRaise(true);
        // page is also the connection's context object, so the connection ends with the page and
        // the lambda cannot run with a dangling pointer.
        QObject::connect(close, &QToolButton::clicked, page, [page] { navigation::popIfOnTop(page); });
        row->addWidget(close);
    }
    return bar;
}

QWidget* bottomBar(const QList<QPushButton*>& buttons, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("moneyBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#moneyBottomBar { background: white; border-top: 1px solid %1; }")
                           .arg(orvella::ui::role::kBorder.name()));
    auto* row = orvella::ui::row(bar, {24, 10, 24, 10}, 12);
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // end; they keep the order of the list.
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setParent(bar);
        row->addWidget(button);
    }
    return bar;
}

QString money(double value)
{
    return currency() + toFixed2(value);
}

// Gives the page its only layout here, so it is meant to be called once per page. The cover needs
// the container from the page's AppContext; when there is no context or no container, the body is
// put in directly and the page still works without the cover.
void installBody(QWidget* page, QWidget* body)
{
    auto* layout = orvella::ui::column(page, {0, 0, 0, 0});
    AppContext* context = AppContext::of(page);
    if (context && context->container)
        layout->addWidget(new GlobalPopup(body, *context->container, page));
    else
        layout->addWidget(body);
}

bool popOnEscape(QWidget* page, const QKeyEvent* event)
{
    // The key is tested first, so no other key can pop the page. Escape on a page that is not on
    // top also returns false, which leaves the caller free to pass the event on.
    return event->key() == Qt::Key_Escape && navigation::popIfOnTop(page);
}

QLabel* errorLabel(QWidget* parent, const char* name)
{
    auto* label = plainLabel(QString(), parent, QStringLiteral("color: %1; font-size: 12px;").arg(kRed.name()));
    label->setObjectName(QString::fromLatin1(name));
    // Hidden explicitly, so showing the parent later does not reveal it. A hidden label takes no
    // room in the layout, so a field without an error has no gap below it; showError is what makes
    // it visible.
    label->hide();
    return label;
}

void showError(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Takes field and error over from whatever parent they had and makes them children of the new box,
// so they are destroyed with it. An error label that is still hidden stays hidden through the
// move.
QWidget* labelled(const QString& text, QWidget* field, QLabel* error, QWidget* parent, const QString& titleCss)
{
    auto* box = new QWidget(parent);
    auto* column = orvella::ui::column(box, {0, 0, 0, 0}, 6);
    column->addWidget(plainLabel(text, box, titleCss));
    field->setParent(box);
    column->addWidget(field);
    if (error) {
        error->setParent(box);
        column->addWidget(error);
    }
    return box;
}

QLineEdit* line(const char* name, const QString& hint, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    edit->setMinimumHeight(40);
    return edit;
}

// The holder is parented to body but not placed in a layout; the caller does that. The message
// page is added here, before the caller can add its own pages to the stack.
FramedStates framedStates(state::ProviderContainer& container, QWidget* page, QWidget* body, const QString& statusName,
    std::function<void()> sync)
{
    FramedStates states;
    states.holder = new QWidget(body);
    states.stack = new QStackedLayout(states.holder);
    states.frame = new ListPageFrame(container, page, states.stack, std::move(sync));
    states.status = states.frame->addMessagePage(statusName);
    return states;
}

CalendarField calendarField(
    QWidget* parent, const char* fieldName, const char* buttonName, QObject* context, std::function<void()> open)
{
    CalendarField date;
    date.row = new QWidget(parent);
    auto* layout = orvella::ui::row(date.row, {0, 0, 0, 0});
    date.field = new QLineEdit(date.row);
    date.field->setObjectName(QString::fromLatin1(fieldName));
    // Read-only, so a day cannot be typed in: the text is whatever the code sets after a pick.
    date.field->setReadOnly(true);
    auto* calendar = new QToolButton(date.row);
    calendar->setObjectName(QString::fromLatin1(buttonName));
    calendar->setText(QStringLiteral("📅"));
    QObject::connect(calendar, &QToolButton::clicked, context, std::move(open));
    layout->addWidget(date.field, 1);
    layout->addWidget(calendar);
    return date;
}

// The event type is checked before the cast, since only a key event may be read as a QKeyEvent.
// The Alt flag is tested rather than compared for equality, so Alt+Down still counts when another
// modifier flag is set with it.
bool opensPicker(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier);
}

QCoro::Task<void> pickFormDay(QWidget* page, QDate initial, std::function<void(QDate)> chosen)
{
    // The coroutine is suspended while the picker is open, and the page may be destroyed in that
    // time. The QPointer turns null then, so chosen, which may well refer to the page, is not
    // called.
    QPointer<QWidget> alive(page);
    auto picking = showPosDatePicker(page, QDate(2000, 1, 1), initial, QDate(2101, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    if (alive && picked)
        chosen(*picked);
}

// Replaces the whole list as a model reset, so attached views drop their selection and current
// row, and indexes taken before the call must not be used after it.
void MoneyRowsModel::setRows(QList<MoneyRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QList<qsizetype> MoneyRowsModel::sources() const
{
    QList<qsizetype> out;
    out.reserve(m_rows.size());
    for (const MoneyRow& row : m_rows)
        out.append(row.source);
    return out;
}

int MoneyRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invalid root index has rows, and a row itself has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MoneyRowsModel::data(const QModelIndex& index, int role) const
{
    // An invalid or outdated index gives an empty variant. sourceOf would read that as 0, the same
    // as the first source entry, so callers need to check the index before they ask for its
    // source.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MoneyRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case AmountRole:
        return row.amount;
    case ColourRole:
        return row.amountColour;
    case LeftRole:
        return row.left;
    case RightRole:
        return row.right;
    case SourceRole:
        return qlonglong(row.source);
    case ButtonRole:
        return row.button;
    case ButtonColourRole:
        return row.buttonColour;
    case DetailRole:
        return row.detail;
    default:
        return {};
    }
}

namespace {

bool isMenuButton(const QString& button)
{
    return button == kMenuButton;
}

QFont boldOf(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Draws a worded button in its colour, with a 10% tint of it as fill, and the menu button in white
// with a grey border and a larger sign, ignoring colour. It leaves its font, pen and antialiasing
// set on the painter, so the caller sets its own again and restores the painter at the end.
void paintButton(QPainter* painter, const QRect& rect, const QString& text, const QColor& colour, const QFont& font)
{
    const bool menu = isMenuButton(text);
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = menu ? QColor(Qt::white) : colour;
    if (!menu)
        fill.setAlphaF(0.1);
    painter->setPen(QPen(menu ? orvella::ui::role::kBorder : colour, 1));
    painter->setBrush(fill);
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it is drawn sharp and
    // stays within rect.
    painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QFont shown = boldOf(font);
    if (menu)
        shown.setPointSizeF(shown.pointSizeF() * 1.3);
    painter->setFont(shown);
    painter->setPen(menu ? kInk : colour);
    painter->drawText(rect, Qt::AlignCenter, menu ? text : QFontMetrics(shown).elidedText(text, Qt::ElideRight, rect.width() - 12));
    painter->setBrush(Qt::NoBrush);
}

} // namespace

// The result is in the same coordinates as row. Callers must pass the font metrics of the view,
// not the bold ones, or the clickable area would differ from the painted one.
QRect MoneyRowDelegate::buttonRect(const QRect& row, const QModelIndex& index, const QFontMetrics& metrics)
{
    const QString button = index.data(MoneyRowsModel::ButtonRole).toString();
    if (button.isEmpty())
        return {};
    const QRect r = row.adjusted(20, 8, -20, -8);
    if (isMenuButton(button)) {
        const int side = 32;
        // QRect::right() is the last pixel inside, hence the + 1. For a row from x 0 and 320 wide,
        // r.right() is 299, so the button starts at 268 and covers 268 to 299.
        return { r.right() - side + 1, row.center().y() - side / 2, side, side };
    }
    // Bold text is a little wider than the view's: room for it and the padding.
    const int width = std::clamp(metrics.horizontalAdvance(button) * 11 / 10 + 28, 88, 180);
    // A text 60 wide gives 60 * 11 / 10 + 28 = 94. One of 50 gives 83 and is raised to 88; one of
    // 200 gives 248 and is cut to 180, where paintButton elides the text to 168. The top is 3
    // pixels above the title line, so the taller button sits roughly centred on it.
    return { r.right() - width + 1, r.top() - 3, width, metrics.height() + 10 };
}

void MoneyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    QRect r = option.rect.adjusted(20, 8, -20, -8);
    // Selection is tested first, so a selected row under the pointer keeps the selection colour.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(0xE3, 0xF2, 0xFD));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, kSurface);
    const QFont bold = boldOf(option.font);
    const QFontMetrics boldMetrics(bold);
    const QString amount = index.data(MoneyRowsModel::AmountRole).toString();
    const QColor amountColour = index.data(MoneyRowsModel::ColourRole).value<QColor>();
    const int amountWidth = boldMetrics.horizontalAdvance(amount);
    const int line = boldMetrics.height();
    const QString button = index.data(MoneyRowsModel::ButtonRole).toString();
    const QRect buttonAt = buttonRect(option.rect, index, option.fontMetrics);
    const QString title = index.data().toString();
    const QString left = index.data(MoneyRowsModel::LeftRole).toString();
    const QString right = index.data(MoneyRowsModel::RightRole).toString();

    // Two layouts follow: three lines for a worded button, two lines for a row with the menu
    // button or none. sizeHint makes the same distinction, so a change to the lines here needs its
    // heights changed too.
    if (!button.isEmpty() && !isMenuButton(button)) {
        // Title and button; the grey detail and the amount; the two grey texts.
        const int titleWidth = buttonAt.left() - r.left() - 16;
        painter->setFont(bold);
        painter->setPen(kInk);
        painter->drawText(QRect(r.left(), r.top(), titleWidth, line), Qt::AlignLeft,
            boldMetrics.elidedText(title, Qt::ElideRight, titleWidth));
        paintButton(painter, buttonAt, button, index.data(MoneyRowsModel::ButtonColourRole).value<QColor>(), option.font);
        const int second = buttonAt.bottom() + 6;
        // Set again because paintButton has left its own font and pen on the painter.
        painter->setFont(bold);
        painter->setPen(amountColour);
        // Whole while it fits in half the row: measured advances are rounded, so eliding to the
        // text's own width could cut a figure that fits.
        const int amountShown = std::min(amountWidth, r.width() / 2);
        const QString amountText
            = amountWidth <= r.width() / 2 ? amount : boldMetrics.elidedText(amount, Qt::ElideRight, amountShown);
        // The rectangle is 4 pixels wider than the measured text and still ends at r.right(). In a
        // row 320 wide, r is 280 wide and half is 140: an amount of 90 is drawn whole, one of 200
        // is elided to 140.
        painter->drawText(QRect(r.right() - amountShown - 3, second, amountShown + 4, line), Qt::AlignRight, amountText);
        painter->setFont(option.font);
        painter->setPen(orvella::ui::role::kNeutral);
        painter->drawText(QRect(r.left(), second, r.width() - amountShown - 16, line), Qt::AlignLeft | Qt::AlignVCenter,
            index.data(MoneyRowsModel::DetailRole).toString());
        const QRect third(r.left(), second + line + 4, r.width(), option.fontMetrics.height());
        painter->drawText(third, Qt::AlignLeft, left);
        painter->drawText(third, Qt::AlignRight, right);
    } else {
        if (!buttonAt.isEmpty()) {
            paintButton(painter, buttonAt, button, kInk, option.font);
            // Narrows the area for both lines, so the amount and the right-hand text end 12 pixels
            // before the menu button.
            r.setRight(buttonAt.left() - 12);
        }
        painter->setFont(bold);
        painter->setPen(amountColour);
        painter->drawText(QRect(r.right() - amountWidth, r.top(), amountWidth, line), Qt::AlignRight, amount);
        painter->setPen(kInk);
        // The amount is never shortened in this layout; the title gives way and keeps a gap of 16
        // pixels to it.
        const QString shownTitle = boldMetrics.elidedText(title, Qt::ElideRight, r.width() - amountWidth - 16);
        painter->drawText(QRect(r.left(), r.top(), r.width() - amountWidth - 16, line), Qt::AlignLeft, shownTitle);
        painter->setFont(option.font);
        painter->setPen(orvella::ui::role::kNeutral);
        const QRect second(r.left(), r.top() + line + 4, r.width(), option.fontMetrics.height());
        painter->drawText(second, Qt::AlignLeft, left);
        painter->drawText(second, Qt::AlignRight, right);
    }
    painter->setPen(orvella::ui::role::kBorder);
    // The divider is the row's own last line of pixels, inside option.rect, so the next row does
    // not paint over it.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

// With a font 16 high, a worded row is 16 * 3 + 40 = 88 high. In it the button spans 5 to 30, the
// second line starts at 36 and the third at 56, which ends at 71. Other rows are 16 * 2 + 24 = 56
// high, and at least 48, which leaves room for the 32-pixel menu button.
QSize MoneyRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString button = index.data(MoneyRowsModel::ButtonRole).toString();
    if (!button.isEmpty() && !isMenuButton(button))
        return { 320, option.fontMetrics.height() * 3 + 40 };
    return { 320, std::max(option.fontMetrics.height() * 2 + 24, 48) };
}

// Runs for mouse events on a row, as the painted button is not a widget that could receive them.
// Only the left button over buttonRect is taken; everything else, such as a right click, goes to
// the base class.
bool MoneyRowDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton
            && buttonRect(option.rect, index, option.fontMetrics).contains(mouse->position().toPoint())) {
            // Only the release acts; the press and a second click stay with the button.
            if (type == QEvent::MouseButtonRelease)
                emit buttonClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QListView* moneyListView(MoneyRowsModel* model, QWidget* parent, const char* name)
{
    auto* view = new QListView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // The view does not own the model, so the caller keeps it alive as long as the view. The
    // delegate is not owned through setItemDelegate either, which is why the next line makes it a
    // child of the view.
    view->setModel(model);
    view->setItemDelegate(new MoneyRowDelegate(view));
    // The view measures one row and uses that size for all. The rows of one list should therefore
    // be of one layout, since a worded row needs more height than the others.
    view->setUniformItemSizes(true);
    view->setMouseTracking(true);
    view->setFrameShape(QFrame::NoFrame);
    // Makes the view emit customContextMenuRequested, the signal openMenusOf listens to.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setStyleSheet(
        QStringLiteral("QListView { background: white; border: 1px solid %1; border-radius: 12px; }")
            .arg(orvella::ui::role::kBorder.name()));
    return view;
}

// open may receive an invalid index, when a right click hits no row and there is no current one,
// so it has to check. It also runs for a worded button, because buttonClicked does not tell the
// two kinds apart.
void openMenusOf(QListView* view, QObject* context, std::function<void(const QModelIndex&, const QPoint&)> open)
{
    QObject::connect(view, &QListView::customContextMenuRequested, context, [view, open](const QPoint& at) {
        const QModelIndex index = view->indexAt(at).isValid() ? view->indexAt(at) : view->currentIndex();
        // The position is in the viewport's coordinates, not those of the view's outer frame, so
        // the viewport has to do the mapping.
        open(index, view->viewport()->mapToGlobal(at));
    });
    // The cast relies on the delegate set by moneyListView; the connection for button clicks can
    // only be made with a MoneyRowDelegate.
    QObject::connect(qobject_cast<MoneyRowDelegate*>(view->itemDelegate()), &MoneyRowDelegate::buttonClicked, context,
        [view, open](const QModelIndex& index) {
            // Works the button's place out again from the row's present rectangle, so the menu
            // opens at the lower left corner of the button as painted.
            const QRect button = MoneyRowDelegate::buttonRect(view->visualRect(index), index, view->fontMetrics());
            open(index, view->viewport()->mapToGlobal(button.bottomLeft()));
        });
}

} // namespace orvella::cash_bank::ui
