/*
 * Draws a quick-action card by hand and opens the entry's page on a click or key. Pointer and
 * keyboard focus both go through setHovered, whose animation moves m_progress between 0 and 1, and
 * paintEvent derives the scale, colours, shadow and arrow position from that one number.
 * Activation runs onTap, which waits for the branch check before it pushes the page.
 * buildQuickActionGrid makes one card per entry and gives the grid its rule for columns and row
 * height.
 */
#include "home/ui/home_grid_cards.h"

#include "core/navigation/push_page.h"
#include "core/session/ui/branch_prompt.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/focus_ring.h"
#include "core/widgets/soft_shadow.h"
#include "home/logic/home_layout.h"
#include "home/ui/grid_box.h"
#include "home/ui/home_glyphs.h"
#include "home/ui/home_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

namespace orvella::home {

namespace {

constexpr int kAnimationMs = 180;
constexpr qreal kScale = 1.02;
constexpr int kPicture = 32;
constexpr int kArrow = 16;
const QColor kAccent = ui::role::kAccentLight;

// Blends each channel in a straight line, alpha included: t 0 gives a and 1 gives b. The shadow's
// alpha, for example, goes from 12 to 40 and is about 26 halfway. The OutQuart curve doesn't
// overshoot, so t stays within 0 to 1 and the channels stay valid.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * float(t), a.greenF() + (b.greenF() - a.greenF()) * float(t),
                            a.blueF() + (b.blueF() - a.blueF()) * float(t),
                            a.alphaF() + (b.alphaF() - a.alphaF()) * float(t));
}

// The tint of an entry's picture, by its place in the grid.
QColor tintOf(GridIcon icon)
{
    static const QColor kTints[] = {style::kSales, style::kPurchase, style::kViolet, style::kAmber, style::kRed,
                                    QColor(0x06, 0xB6, 0xD4)};
    // The enum value picks the tint, not the position in the list of items. The 6 must match the
    // length of kTints; value 7 gives 7 % 6 = 1, the second tint.
    return kTints[int(icon) % 6];
}

} // namespace

// The container is kept by reference and used at each tap, so it must outlive the card; the item
// and hooks are the card's own.
HomeGridCards::HomeGridCards(GridItems item, state::ProviderContainer& container, HomeHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_container(container)
    , m_hooks(std::move(hooks))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("gridCard:") + m_item.route);
    setAccessibleName(m_item.title);
    setToolTip(m_item.subtitle);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Tab reaches every card; Return or Space opens it, as a click does.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(this, kAccent, 16, QMargins(2, 2, 2, 2));
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutQuart);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    // The picture's tint doesn't change with hovering, so it is rendered once here, unlike the
    // arrow, which paintEvent makes in the current colour.
    m_picture = glyphs::pixmap(glyphs::forGridIcon(m_item.icon), tintOf(m_item.icon), 20);
}

// Starts from the current progress, so a reversal halfway doesn't jump: leaving at 0.6 runs from
// 0.6 to 0, still over the full 180 ms. The early return keeps a repeated call from restarting the
// animation.
void HomeGridCards::setHovered(bool hovered)
{
    if (hovered == m_isHovered)
        return;
    m_isHovered = hovered;
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(hovered ? 1.0 : 0.0);
    m_animation->start();
}

void HomeGridCards::enterEvent(QEnterEvent*)
{
    setHovered(true);
}

void HomeGridCards::leaveEvent(QEvent*)
{
    // A focused card stays raised when the pointer goes; focusOutEvent does the reverse and asks
    // about the pointer. The card comes to rest only when both are gone.
    setHovered(hasFocus());
}

void HomeGridCards::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onTap();
}

void HomeGridCards::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, so that one is masked out. With another
    // modifier, such as Ctrl, the key goes on to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HomeGridCards::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setHovered(true);
}

void HomeGridCards::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    setHovered(underMouse());
}

// The event handlers drop the returned task; a QCoro coroutine starts at once and runs on without
// it. Errors therefore have to be handled in here, where no caller waits for them.
QCoro::Task<void> HomeGridCards::onTap()
{
    // The card can be destroyed while the check is awaited, so after the wait its members are
    // reached only through this pointer, once it has been tested.
    QPointer<HomeGridCards> self(this);
    bool allowed = false;
    try {
        allowed = co_await checkActionWhenNoBranch(this, m_container, m_item.actionKey);
    } catch (const std::exception& e) {
        if (self)
            ui::TolvaneCustomSnackBar::show(self, false, QString::fromUtf8(e.what()));
        co_return;
    }
    if (!allowed || !self)
        co_return; // the prompt is what the user sees; or the card has gone
    navigation::pushPage(self, routePage(self->m_hooks, self->m_item.routeName()));
}

void HomeGridCards::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_progress;
    // The inset of 4 leaves room for growth and shadow. In a card 300 wide the box is 292 and
    // grows by 5.84 at full hover, 2.92 on each side.
    const QRectF full = QRectF(rect()).adjusted(4, 4, -4, -4);
    const qreal scale = 1 + (kScale - 1) * t;
    // Moving the centre to the origin and back makes the box grow evenly around its middle. The
    // transform stays on for everything drawn below.
    painter.translate(full.center());
    painter.scale(scale, scale);
    painter.translate(-full.center());

    QPainterPath box;
    box.addRoundedRect(full, 14, 14);
    // A light shadow that deepens and takes the accent under the pointer.
    painter.save();
    // The shadow is the box itself moved down by 1 at rest and 2 when hovered; the white fill then
    // covers all but its lower edge. The save and restore keep the shift from the rest.
    painter.translate(0, 1 + t);
    painter.fillPath(box, mix(QColor(15, 23, 42, 12), QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 40), t));
    painter.restore();
    painter.fillPath(box, Qt::white);
    painter.setPen(QPen(mix(style::kBorder, kAccent, t), 1));
    painter.drawPath(box);

    // The picture in a tinted square.
    const QRectF picture(full.left() + 10, full.center().y() - kPicture / 2.0, kPicture, kPicture);
    QPainterPath square;
    square.addRoundedRect(picture, 9, 9);
    QColor wash = tintOf(m_item.icon);
    wash.setAlphaF(0.12f);
    painter.fillPath(square, wash);
    painter.drawPixmap(QRectF(picture.center().x() - 10, picture.center().y() - 10, 20, 20), m_picture,
                       QRectF(QPointF(0, 0), m_picture.size()));

    // Title and subtitle, each on one line with an ellipsis.
    const qreal arrowRoom = kArrow + 16;
    // In a card 300 wide the box ends at 296 and the picture at 46, so the texts run from 56 to
    // 264. The resting arrow starts at 270, which leaves a gap of 6.
    const QRectF texts(picture.right() + 10, full.top(), full.right() - arrowRoom - picture.right() - 10, full.height());
    const QFont titleFont = style::pixelFont(14, QFont::Bold);
    const QFont subtitleFont = style::pixelFont(11);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    const qreal block = titleMetrics.height() + 2 + subtitleMetrics.height();
    const qreal top = texts.center().y() - block / 2;
    painter.setFont(titleFont);
    painter.setPen(mix(style::kInk, kAccent, t));
    painter.drawText(QRectF(texts.left(), top, texts.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_item.title, Qt::ElideRight, texts.width()));
    painter.setFont(subtitleFont);
    painter.setPen(mix(style::kSlate, kAccent, t));
    painter.drawText(QRectF(texts.left(), top + titleMetrics.height() + 2, texts.width(), subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(m_item.subtitle, Qt::ElideRight, texts.width()));

    // The arrow slides right by 0.15 of its width.
    const QPixmap arrow = glyphs::pixmap(glyphs::Glyph::ArrowForward, mix(style::kMuted, kAccent, t), kArrow);
    // At full hover the shift is 0.15 * 16 = 2.4, well inside the 10 kept free at the right edge.
    const qreal arrowLeft = full.right() - 10 - kArrow + 0.15 * kArrow * t;
    painter.drawPixmap(QRectF(arrowLeft, full.center().y() - kArrow / 2.0, kArrow, kArrow), arrow,
                       QRectF(QPointF(0, 0), arrow.size()));
}

GridBox* buildQuickActionGrid(const QList<GridItems>& items, state::ProviderContainer& container,
                              const HomeHooks& hooks, QWidget* parent)
{
    auto* grid = new GridBox(layout::kGridSpacing, {}, parent);
    grid->setObjectName(QStringLiteral("quickActionGrid"));
    // Columns and row height follow the window (as far as the cards keep a usable width).
    const auto shape = [box = QPointer<GridBox>(grid)](int width) {
        // The shape depends on two widths, the window's and the one offered to the grid. If the
        // grid is already gone, the offered width stands in for both.
        return layout::quickActionGrid(box && box->window() ? box->window()->width() : width, width);
    };
    grid->setShape(shape);
    for (const GridItems& item : items)
        grid->addItem(new HomeGridCards(item, container, hooks));
    return grid;
}

} // namespace orvella::home
