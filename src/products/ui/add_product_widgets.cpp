/*
 * Builds and paints the inputs, buttons, cards and loading states that the product page is put
 * together from. A field wraps a bare line edit or combo box in a decorated box and watches its
 * focus through an event filter to repaint the outline. A row keeps its own record of which fields
 * are meant to show, so its answer does not depend on the page being on screen. ListSlot stacks
 * loading, error and control in a fixed order, and its methods switch between them by index.
 */
#include "products/ui/add_product_widgets.h"

#include "core/l10n/s.h"
#include "core/ui/button_look.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/outline_glyphs.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/input_decoration.h"
#include "core/widgets/outline_icon.h"
#include "core/widgets/widget_colors.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace orvella::products::add_product_ui {

// The outlines written out here are bare SVG elements without a root, so the drawing code has to
// supply the surrounding document, the stroke and the colour.
const char* outline(Icon icon)
{
    switch (icon) {
    case Icon::Box:
        return R"(<path d="M3 7.5l9-4.5 9 4.5v9L12 21l-9-4.5z"/><path d="M3 7.5l9 4.5 9-4.5M12 12v9"/>)";
    case Icon::Tag:
        return R"(<path d="M3 12V4h8l10 10-8 8z"/><circle cx="7.5" cy="8.5" r="1.5"/>)";
    case Icon::Layers:
        return R"(<path d="M12 3l9 5-9 5-9-5z"/><path d="M3 13l9 5 9-5"/>)";
    case Icon::Price:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M15 9.5c-.5-1-1.6-1.5-3-1.5-1.7 0-3 .9-3 2.1 0 3 6 1.6 6 4.5 0 1.3-1.3 2.4-3 2.4-1.5 0-2.7-.6-3.2-1.7M12 6v2M12 16.9V18"/>)";
    case Icon::Shield:
        return R"(<path d="M12 3l8 3v6c0 4.5-3.4 8-8 9-4.6-1-8-4.5-8-9V6z"/><path d="M8.5 12l2.5 2.5 4.5-5"/>)";
    case Icon::Save:
        return R"(<path d="M5 3h11l3 3v15H5z"/><path d="M8 3v5h7V3M8 21v-7h8v7"/>)";
    case Icon::Check:
        return ui::glyph::kCheck;
    case Icon::Gear:
        return ui::glyph::kGear;
    case Icon::Close:
        return ui::glyph::kClose;
    case Icon::Image:
        return ui::glyph::kPicture;
    case Icon::Camera:
        return ui::glyph::kCamera;
    case Icon::Gallery:
        return R"(<rect x="6" y="3" width="15" height="13" rx="2"/><path d="M3 7v12a2 2 0 0 0 2 2h12"/><path d="M21 13l-4-4-6 6"/>)";
    case Icon::Calendar:
        return R"(<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
    case Icon::Scan:
        return R"(<path d="M3 8V3h5M16 3h5v5M21 16v5h-5M8 21H3v-5"/><path d="M7 8v8M10 8v8M13 8v8M17 8v8"/>)";
    case Icon::ChevronDown:
        return ui::glyph::kChevronDown;
    case Icon::Plus:
        return ui::glyph::kPlus;
    case Icon::PlusCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 8v8M8 12h8"/>)";
    case Icon::More:
        return ui::glyph::kMoreVertical;
    case Icon::SubArrow:
        return R"(<path d="M6 4v9a3 3 0 0 0 3 3h10"/><path d="M15 12l4 4-4 4"/>)";
    case Icon::Upload:
        return R"(<path d="M12 16V4M7 9l5-5 5 5"/><path d="M4 16v4h16v-4"/>)";
    case Icon::Search:
        return ui::glyph::kSearch;
    case Icon::CheckCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l2.8 2.8L16.5 9.5"/>)";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new icon is added without a case.
    return "";
}

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

void makeNumeric(QLineEdit* edit)
{
    // setValidator does not take ownership, so the edit is made the parent and deletes the
    // validator with itself.
    edit->setValidator(new DecimalInputFilter(edit));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void makeDigits(QLineEdit* edit)
{
    // The pattern also matches an empty text and sets no limit on length, so code that reads the
    // field must still handle an empty value and a number too large for its type.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    // The hint only asks an on-screen keyboard for digits; the validator is what turns other typed
    // characters away.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
}

// --- AddProductField ---------------------------------------------------------------------------

AddProductField::AddProductField(const QString& label, const QString& hint, QWidget* field, QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_box(new QWidget)
    , m_decorator(nullptr)
    , m_error(new QLabel(this))
{
    // The input gets stretch 1, while trailing widgets are added with 0, so the input takes the
    // width they leave over.
    auto* row = ui::row(m_box, {0, 0, 0, 0}, 6);
    row->addWidget(field, 1);
    // The box, and at the end of the constructor the whole field, pass focus on to the input, so
    // setFocus on the outer widget puts the cursor where typing goes.
    m_box->setFocusProxy(field);
    m_box->setObjectName(QStringLiteral("addProductFieldBox"));
    const InputDecoration look = kInputDecoration().withLabel(label, hint);
    // The outline belongs to the decorator, so the input's own frame is switched off. A widget
    // that is neither a line edit nor a combo box keeps its own look, and lineEdit() and
    // comboBox() are then both null.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setFrame(false);
        edit->setPlaceholderText(hint);
        edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }")
                                .arg(ui::role::kInk.name()));
        // The style sheet above sets the text colour but none for the placeholder, so the hint
        // colour goes in through the palette.
        QPalette pal = edit->palette();
        pal.setColor(QPalette::PlaceholderText, look.hintColor);
        edit->setPalette(pal);
        QFont f = edit->font();
        f.setPixelSize(look.hintPixelSize);
        edit->setFont(f);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setFrame(false);
        combo->setPlaceholderText(hint);
        QFont f = combo->font();
        f.setPixelSize(look.hintPixelSize);
        combo->setFont(f);
    }
    // The same 28 pixels as iconButton, so a trailing button of that kind does not by itself make
    // the box higher.
    field->setMinimumHeight(28);
    // Focus events go to the input and not to this widget, so they have to be watched on the
    // input.
    field->installEventFilter(this);
    m_decorator = new InputDecorator(look, m_box, this);

    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; padding-left: 12px;").arg(ui::role::kDanger.name()));
    // A hidden label takes no room in the column, so a field without an error is no higher for
    // having one.
    m_error->hide();

    auto* column = ui::column(this, {0, 0, 0, 0}, 2);
    column->addWidget(m_decorator);
    column->addWidget(m_error);
    setFocusProxy(field);
}

QLineEdit* AddProductField::lineEdit() const
{
    // Null when the field wraps another kind of widget, so callers must know what they passed in
    // or check.
    return qobject_cast<QLineEdit*>(m_field);
}

QComboBox* AddProductField::comboBox() const
{
    return qobject_cast<QComboBox*>(m_field);
}

void AddProductField::addTrailing(QWidget* widget)
{
    // The cast relies on the constructor having given m_box a horizontal layout through ui::row.
    // If that layout changes to another type, this line must change with it, as a static cast does
    // not check.
    static_cast<QHBoxLayout*>(m_box->layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void AddProductField::setError(const QString& text)
{
    // An empty text is the way to clear an error: it hides the line instead of leaving a blank
    // one.
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

QString AddProductField::errorText() const
{
    // isVisible is also false while an ancestor is hidden, so an error set before the page is on
    // screen reads as empty until the page shows.
    return m_error->isVisible() ? m_error->text() : QString();
}

bool AddProductField::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed. The base filter returns false, so the input still receives it
    // and handles its own focus.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_decorator->update();
    return QWidget::eventFilter(watched, event);
}

// --- AddProductComboBox ------------------------------------------------------------------------

AddProductComboBox::AddProductComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Together with the size policy below, this bases the width on six characters and an icon
    // instead of the longest entry, so a long name in the list cannot stretch the page. paintEvent
    // elides what does not fit.
    setMinimumContentsLength(6);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void AddProductComboBox::setArrowShown(bool shown)
{
    // This changes the painting alone: the text gains the room of the chevron, and a click still
    // opens the list.
    m_arrow = shown;
    update();
}

void AddProductComboBox::setShownValue(const QString& text)
{
    // Kept beside the model and painted only while currentIndex is below 0. Choosing an entry
    // covers the value but does not erase it, so it shows again if the index goes back to -1.
    m_value = text;
    update();
}

void AddProductComboBox::paintEvent(QPaintEvent*)
{
    // The text and chevron are drawn by hand, and the style is asked only to fill in the option
    // with the current entry's text.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    option.frame = false;
    // The hint colour goes with the placeholder alone; a shown value is painted in ink like a
    // chosen entry, since it stands for a real choice.
    const bool hint = currentIndex() < 0 && m_value.isEmpty();
    if (currentIndex() < 0)
        option.currentText = m_value.isEmpty() ? placeholderText() : m_value;
    painter.setPen(hint ? ui::role::kHint : (isEnabled() ? ui::role::kInk : ui::role::kMuted));
    // The right inset keeps the text clear of the chevron. In a box 200 wide the text runs from 2
    // to 176 and the 18 wide chevron from 180 to 198; without the chevron the text may run to 198.
    const QRect text = rect().adjusted(2, 0, m_arrow ? -24 : -2, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width()));
    if (m_arrow) {
        const QPixmap arrow
            = pixmap(Icon::ChevronDown, isEnabled() ? ui::role::kAccent : ui::role::kBorder, 18);
        painter.drawPixmap(width() - 20, (height() - 18) / 2, arrow);
    }
}

QPushButton* clearButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(22, 22);
    button->setIcon(icon(Icon::Close, Qt::white));
    button->setIconSize(QSize(12, 12));
    // The radius of 11 is half the fixed size of 22, which makes the button a circle, so the two
    // numbers must change together.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 11px; }")
                              .arg(ui::role::kDanger.name()));
    return button;
}

QPushButton* iconButton(Icon which, const QColor& color, const QString& tooltip, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(28, 28);
    button->setIcon(icon(which, color));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tooltip);
    // Here too the radius is half the fixed size, so the hover background shows as a circle.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 14px; }"
                                         "QPushButton:hover { background: %1; }")
                              .arg(ui::role::kBorder.name()));
    return button;
}

RowMenu rowMenu(const QString& name, QWidget* parent)
{
    auto* more = iconButton(Icon::More, ui::role::kMuted, QString(), parent);
    more->setObjectName(name);
    // The button owns the menu, so both go when the row is deleted.
    auto* menu = new QMenu(more);
    QAction* edit = menu->addAction(S::of(parent).edit());
    edit->setObjectName(QStringLiteral("edit"));
    // The position is worked out at the click, so it is right after the list has scrolled. popup
    // returns at once, where exec would run a nested event loop inside the click handler.
    QObject::connect(more, &QPushButton::clicked, menu,
        [menu, more] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    // The edit action comes back unconnected: the caller connects it and can append further
    // actions to the menu.
    return { more, menu, edit };
}

// --- AddProductSection -------------------------------------------------------------------------

AddProductSection::AddProductSection(Icon which, const QString& title, QWidget* parent)
    : QFrame(parent)
    , m_title(new QLabel(title))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("addProductSection"));
    auto* column = ui::column(this, {20, 16, 20, 20}, 14);
    auto* header = ui::row(nullptr, 10);
    auto* badge = new QLabel;
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(pixmap(which, ui::role::kAccent, 18));
    // Half of the fixed 34, for a round badge behind the icon.
    badge->setStyleSheet(QStringLiteral("background: #EEF2F5; border-radius: 17px;"));
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setFont(widget_colors::font(16, 600));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kInk.name()));
    header->addWidget(badge);
    header->addWidget(m_title, 1);
    // The badge and title were made without a parent; they become children of the card when their
    // layout joins the column.
    column->addLayout(header);
    // The card's own margins already surround the body, so the inner layout adds none. Callers
    // fill it through body().
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(14);
    column->addLayout(m_body);
}

void AddProductSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::role::kBorder, 1));
    painter.setBrush(Qt::white);
    // The rectangle is drawn in by half a pixel on each side so the 1 pixel pen covers whole
    // pixels. On a card 200 wide its centre runs from 0.5 to 199.5; drawn on the bare edge, the
    // outer half of the line would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void AddProductSection::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString AddProductSection::title() const
{
    return m_title->text();
}

// --- AddProductFieldRow ------------------------------------------------------------------------

AddProductFieldRow::AddProductFieldRow(int spacing, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void AddProductFieldRow::addField(QWidget* field)
{
    // Equal stretch shares the width evenly. Top alignment lets a field grow downward when its
    // error line appears, without moving its neighbours.
    m_layout->addWidget(field, 1, Qt::AlignTop);
    // m_fields and m_shown run in parallel, with one index for a field and its flag, so they must
    // be appended to together.
    m_fields.append(field);
    m_shown.append(true);
}

void AddProductFieldRow::setFieldShown(QWidget* field, bool shown)
{
    // A widget that was never added to this row is ignored.
    const qsizetype i = m_fields.indexOf(field);
    if (i < 0)
        return;
    // The flag is set before anyShown() is asked below, as the row's own visibility is worked out
    // from the flags.
    m_shown[i] = shown;
    field->setVisible(shown);
    // Hiding the empty row as well keeps it from leaving a gap in the column around it.
    setVisible(anyShown());
}

bool AddProductFieldRow::anyShown() const
{
    // Reads the flags and not isVisible, which is false for the fields while the page itself is
    // hidden.
    return m_shown.contains(true);
}

void AddProductFieldRow::resizeEvent(QResizeEvent* event)
{
    // Uses the new width from the event: at 519 the fields stack, and at 520 they stand side by
    // side.
    const auto direction = event->size().width() < narrowWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_layout->direction() != direction)
        m_layout->setDirection(direction);
    QWidget::resizeEvent(event);
}

// --- ListSlot ------------------------------------------------------------------------------------

ListSlot::ListSlot(QWidget* control, const QString& errorText, QWidget* parent)
    : QStackedWidget(parent)
    , m_errorText(errorText)
    , m_error(add_product_ui::errorText(errorText))
{
    // The order of the addWidget calls below fixes the indexes: loading 0, error 1, control 2. The
    // show methods and keepControlHeight use those numbers. The first page added becomes the
    // current one, so a new slot starts out as loading.
    auto* loading = new QWidget;
    auto* column = new QVBoxLayout(loading);
    // The stretches above and below hold the thin bar at mid height.
    column->addStretch(1);
    column->addWidget(loadingBar(loading));
    column->addStretch(1);
    addWidget(loading);
    addWidget(m_error);
    addWidget(control);
}

void ListSlot::showError(const QString& text)
{
    // Falling back to the constructor's text also replaces a message left over from an earlier
    // failure.
    m_error->setText(text.isEmpty() ? m_errorText : text);
    setCurrentIndex(1);
}

void ListSlot::keepControlHeight()
{
    // The hint is read once, at this call, so it must be called again if the control's preferred
    // height changes later.
    setFixedHeight(widget(2)->sizeHint().height());
}

void setTextIfChanged(QLineEdit* edit, const QString& text)
{
    // Setting the same text again would still move the cursor to the end and drop the selection,
    // which would disturb someone typing in the field.
    if (edit->text() != text)
        edit->setText(text);
}

// --- Buttons and small parts -----------------------------------------------------------------

QPushButton* primaryButton(const QString& text, const QIcon& icon, QWidget* parent)
{
    auto* button = ui::styledButton(text,
        {.fill = ui::role::kAccent, .text = Qt::white, .paddingVertical = 8, .paddingHorizontal = 22, .fontSize = 14,
            .fontWeight = 600, .hoverFill = QColor(0x2F, 0x47, 0x56), .disabledFill = QColor(0x7C, 0x8B, 0x94),
            .disabledText = Qt::white, .minimumHeight = 44},
        parent);
    // The default argument is a null icon, which leaves the button with its text alone.
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    return button;
}

QPushButton* outlineButton(const QString& text, QWidget* parent)
{
    // Padding and minimum height match primaryButton, so the two line up side by side.
    return ui::styledButton(text,
        {.fill = Qt::white, .text = ui::role::kInk, .borderWidth = 1, .border = ui::role::kBorder,
            .paddingVertical = 8, .paddingHorizontal = 22, .fontWeight = 600, .hoverFill = ui::role::kSurface,
            .minimumHeight = 44},
        parent);
}

QProgressBar* loadingBar(QWidget* parent)
{
    auto* bar = ui::endlessBar(parent, QStringLiteral("loadingBar"));
    bar->setFixedHeight(4);
    // The radius is half the bar's height of 4, which rounds its ends.
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 2px; }")
                           .arg(ui::role::kBorder.name(), ui::role::kAccent.name()));
    return bar;
}

QLabel* errorText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("loadError"));
    // Wrapping lets a long message grow in height instead of widening the page.
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kDanger.name()));
    return label;
}

void makeTransparent(QScrollArea* scroll)
{
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // The viewport is a widget of its own with its own background, so clearing the scroll area's
    // background is not enough.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setObjectName(QStringLiteral("addProductViewport"));
    // The rule is tied to the object name because a style sheet also reaches child widgets;
    // without the selector it would apply to the content inside the viewport too.
    scroll->viewport()->setStyleSheet(QStringLiteral("#addProductViewport { background: transparent; }"));
}

QScrollArea* transparentScroll(QWidget* content, QWidget* parent)
{
    auto* scroll = ui::scrollArea(parent);
    // Content wider than the viewport gets no bar to reach the rest, so it has to fit the width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeTransparent(scroll);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

} // namespace orvella::products::add_product_ui
