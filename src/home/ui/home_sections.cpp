/*
 * Builds the sections of the home screen: the quick-access cards, the overview card, the category
 * split and the activity list, with the small containers they stand in. The builders take finished
 * figures or rows and return widgets; they read no provider, so new data means a new section or,
 * for the overview card, a call to setModel. SectionSlot is where a section is exchanged for the
 * next one, and ReflowBox turns a row into a column when space is short. Labels are often made
 * without a parent and adopted by the layout or helper that receives them.
 */
#include "home/ui/home_sections.h"

#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "home/logic/home_layout.h"
#include "home/ui/category_donut.h"
#include "home/ui/dashboard_chart.h"
#include "home/ui/folder_card.h"
#include "home/ui/grid_box.h"
#include "home/ui/home_glyphs.h"
#include "home/ui/home_style.h"
#include "home/ui/period_dropdown.h"
#include "core/l10n/s.h"
#include "core/widgets/painted_elided_label.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::home {

namespace {

// A widget that runs a function when clicked.
class Clickable final : public QWidget
{
public:
    Clickable(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the widget when the pointer enters or leaves; paintEvent relies on this
        // to draw and remove the hover face.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The widget pressed also gets the release when the pointer has left it, so the position
        // is tested: dragging off a row before letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }
    void paintEvent(QPaintEvent*) override
    {
        // Without the pointer over it nothing is painted, and the card behind shows through.
        if (!underMouse())
            return;
        ui::paintRoundedFace(this, 10, QColor(0xF1, 0xF5, 0xF9));
    }

private:
    std::function<void()> m_onClick;
};

// A text link that runs its function when the left button is released; an empty function makes the
// click do nothing.
class LinkLabel final : public QLabel
{
public:
    LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The body of a section with nothing to show, named name: the glyph in the muted colour over
// the lines, each centred, between two stretches. The lines are laid in it.
QWidget* emptySection(const QString& name, glyphs::Glyph glyph, int glyphSize, const QList<QLabel*>& lines,
                      QWidget* parent)
{
    auto* empty = new QWidget(parent);
    empty->setObjectName(name);
    auto* column = new QVBoxLayout(empty);
    auto* mark = new QLabel(empty);
    mark->setPixmap(glyphs::pixmap(glyph, style::kMuted, glyphSize));
    mark->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(mark);
    for (QLabel* line : lines) {
        // The lines arrive without a parent and are owned by the section from here on.
        line->setParent(empty);
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addStretch();
    return empty;
}

// A round mark: a radius of half the size makes the square a circle, 4 for a size of 8. The
// halving is in whole numbers, so even sizes suit it.
QLabel* dot(const QColor& color, int size, QWidget* parent)
{
    auto* d = new QLabel(parent);
    d->setFixedSize(size, size);
    d->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(color.name()).arg(size / 2));
    return d;
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent)
{
    auto* b = style::label(text, 10, QFont::Bold, color, parent);
    // The same colour at 12 percent opacity. It goes through style::css, since QColor::name()
    // would leave out the alpha by default.
    QColor wash = color;
    wash.setAlphaF(0.12f);
    b->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; padding: 1px 6px;").arg(style::css(wash)));
    return b;
}

} // namespace

// Draws text on one line, made smaller a pixel at a time until it fits the rectangle in width and
// height, and cut with an ellipsis if it is still too wide. The font must be sized in pixels, as
// pixelSize() is -1 for a font sized in points. The painter keeps the last font; the pen is the
// caller's.
void drawFitted(QPainter& painter, const QRectF& rect, const QString& text, QFont font, int minimumPixelSize,
                Qt::Alignment alignment)
{
    int size = font.pixelSize();
    // The minimum itself is not measured: from 14 with a minimum of 9, the sizes 14 to 10 are
    // tried and 9 is taken as it is. The height may exceed the rectangle by one pixel.
    while (size > minimumPixelSize) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= rect.width() && metrics.height() <= rect.height() + 1)
            break;
        --size;
    }
    font.setPixelSize(size);
    painter.setFont(font);
    painter.drawText(rect, int(alignment), QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

// --- Quick access ----------------------------------------------------------------------------

QuickAccessContent::QuickAccessContent(const QString& title, const QString& value, const QString& subtitle, int glyph,
                                       const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_value(value)
    , m_subtitle(subtitle)
    , m_glyph(glyph)
    , m_color(color)
{
    setObjectName(QStringLiteral("quickAccessContent"));
    // The texts are painted and there are no child labels, so assistive tools learn of them from
    // this name.
    setAccessibleName(title + u' ' + value);
}

// Tells whether the small sizes are needed, by the height of the parent, or of the widget itself
// if it has none, and by the room inside. The full sizes need 42 + 30 + 14 + 8 = 94, so a content
// of 93 is compact even in a tall card.
bool QuickAccessContent::isCompact() const
{
    const QWidget* card = parentWidget() ? parentWidget() : this;
    // Also when the full sizes would not fit (picture 42, value 24 and the line under it).
    return card->height() < layout::kCompactCardHeight || height() < 42 + 30 + 14 + 8;
}

// Paints from top to bottom: the picture with the title beside it, then the value and the subtitle
// in the space below. The sizes are chosen anew at each paint, so a resize needs no further
// handling.
void QuickAccessContent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool compact = isCompact();
    const int icon = compact ? 24 : 42;
    const int titleSize = compact ? 12 : 14;
    const int valueSize = compact ? 20 : 24;
    const int subtitleSize = compact ? 9 : 11;
    const qreal gap = compact ? 2 : 6;
    const QRectF area = QRectF(rect()).adjusted(12, compact ? 0 : 4, -12, compact ? -3 : -6);

    // Picture and title.
    const QPixmap picture = glyphs::pixmap(glyphs::Glyph(m_glyph), m_color.darker(130), icon * 2 / 3);
    const QRectF square(area.left(), area.top(), icon, icon);
    QPainterPath box;
    box.addRoundedRect(square, icon / 4.0, icon / 4.0);
    painter.fillPath(box, QColor(255, 255, 255, 170));
    // The picture is two thirds of the square and the inset a sixth on each side, so the two
    // agree: 42 gives 28 with 7 around it, 24 gives 16 with 4.
    const qreal inset = icon / 6.0;
    // The source rectangle uses the pixmap's size in its own pixels, so a pixmap of higher density
    // is drawn whole.
    painter.drawPixmap(square.adjusted(inset, inset, -inset, -inset), picture, QRectF(QPointF(0, 0), picture.size()));
    painter.setPen(style::kInk);
    drawFitted(painter, QRectF(square.right() + 8, square.top(), area.right() - square.right() - 8, icon), m_title,
               style::pixelFont(titleSize, QFont::Bold), 9, Qt::AlignLeft | Qt::AlignVCenter);

    // Value and subtitle, centred in what is left.
    const qreal subtitleHeight = QFontMetricsF(style::pixelFont(subtitleSize)).height();
    // In a full-size content 100 high the area runs from 4 to 94 and the square ends at 46; with
    // the gap of 6 this starts at 52 and is 42 high.
    const QRectF rest(area.left(), square.bottom() + gap, area.width(), area.bottom() - square.bottom() - gap);
    // The subtitle gets its line height first and the value the rest, which is kept from going
    // below 0 when the card is very low.
    const qreal valueHeight = std::max<qreal>(0, rest.height() - subtitleHeight);
    painter.setPen(style::kInk);
    drawFitted(painter, QRectF(rest.left(), rest.top(), rest.width(), valueHeight), m_value,
               style::pixelFont(valueSize, QFont::ExtraBold), 10, Qt::AlignCenter);
    painter.setPen(style::kSlate);
    drawFitted(painter, QRectF(rest.left(), rest.top() + valueHeight, rest.width(), subtitleHeight), m_subtitle,
               style::pixelFont(subtitleSize, QFont::Medium), 7, Qt::AlignCenter);
}

// Makes the four cards with their texts in the current language and currency. Nothing in them is
// updated later; a change of figures means a new grid.
GridBox* quickAccessCards(const PeriodFigures& figures, const QString& periodName, const QString& currency,
                          QWidget* parent)
{
    auto* grid = new GridBox(layout::kCardSpacing, {}, parent);
    grid->setObjectName(QStringLiteral("quickAccessCards"));
    const QPointer<GridBox> box(grid);
    // Columns and proportions follow the window's width, not the grid's own, which is why the grid
    // must be laid out again when the window changes. Until it is placed in a window the grid is
    // its own window. The QPointer covers a call after the grid is gone.
    const auto windowWidth = [box](int width) { return box && box->window() ? box->window()->width() : width; };
    grid->setShape(GridBox::aspect([windowWidth](int w) { return layout::quickAccessColumns(windowWidth(w)); },
                                   [windowWidth](int w) { return layout::quickAccessAspect(windowWidth(w)); },
                                   layout::kCardSpacing));
    const S& s = S::current();
    const QString trade = QString::fromLatin1(kTradeVolume);
    const QString cash = QString::fromLatin1(kCashFlow);
    struct Card
    {
        QString title;
        double value;
        double other;
        QString unit;
        glyphs::Glyph glyph;
        QColor color;
        const char* name;
    };
    // Each amount comes with its counterpart, sales with purchases and income with expense,
    // because the subtitle is made from the pair. The last field is the card's object name.
    const Card cards[] = {
        {s.sales(), figures.sales, figures.purchases, trade, glyphs::Glyph::Cart, style::kViolet, "salesCard"},
        {s.purchased(), figures.purchases, figures.sales, trade, glyphs::Glyph::Bag, style::kPurchase, "purchaseCard"},
        {s.income(), figures.income, figures.expense, cash, glyphs::Glyph::MoneyIn, style::kSales, "incomeCard"},
        {s.expense(), figures.expense, figures.income, cash, glyphs::Glyph::MoneyOut, style::kAmber, "expenseCard"},
    };
    for (const Card& card : cards) {
        auto* content = new QuickAccessContent(card.title, moneyText(currency, card.value),
                                               pairSubtitle(card.value, card.other, card.unit, periodName),
                                               int(card.glyph), card.color);
        auto* folder = new FolderCard(card.color, content);
        folder->setObjectName(QString::fromLatin1(card.name));
        grid->addItem(folder);
    }
    return grid;
}

// --- Overview --------------------------------------------------------------------------------

QWidget* legendItem(const QColor& color, QLabel* text, QWidget* parent)
{
    auto* item = new QWidget(parent);
    auto* row = ui::row(item, {0, 0, 0, 0}, 6);
    row->addWidget(dot(color, 10, item));
    // The label was made by OverviewCard, which keeps the pointer to change the text; ownership
    // passes to the item.
    text->setParent(item);
    row->addWidget(text);
    return item;
}

// Makes the labels, chooser and chart without a parent first, then adopts them while laying them
// out. The legends and the chart are empty until setModel is called.
OverviewCard::OverviewCard(const QString& period, Clock* clock, QWidget* parent)
    : HomeCard(parent)
    , m_sales(style::label(QString(), 13, QFont::DemiBold, style::kInk, nullptr))
    , m_purchase(style::label(QString(), 13, QFont::DemiBold, style::kInk, nullptr))
    , m_chooser(new PeriodDropdown(homePeriodOptions(), period))
    , m_chart(new DashboardChart(clock))
{
    setObjectName(QStringLiteral("overviewCard"));
    m_sales->setObjectName(QStringLiteral("overviewSales"));
    m_purchase->setObjectName(QStringLiteral("overviewPurchase"));
    m_chooser->setObjectName(QStringLiteral("overviewPeriod"));
    auto* column = ui::column(this, HomeCard::inset({14, 12, 14, 8}), 10);
    auto* legend = new QHBoxLayout;
    // The two legends stand side by side from a width of 250 and one over the other below it,
    // which leaves room for the chooser in a narrow card.
    auto* items = new ReflowBox(250, 14, this);
    items->addWidget(legendItem(style::kSales, m_sales, this));
    items->addWidget(legendItem(style::kPurchase, m_purchase, this));
    legend->addWidget(items, 1);
    m_chooser->setParent(this);
    legend->addWidget(m_chooser);
    column->addLayout(legend);
    m_chart->setParent(this);
    m_chart->setFixedHeight(290);
    column->addWidget(m_chart);
}

// Sets the legends and the chart from the same model, so that they agree. The currency and the
// language are written into the legend texts here; a change of either shows after another call.
void OverviewCard::setModel(const DashboardOverviewModel& model, const QString& currency)
{
    const PeriodFigures figures = PeriodFigures::of(model);
    const S& s = S::current();
    m_sales->setText(s.sales() + QStringLiteral(": ") + moneyText(currency, figures.sales));
    m_purchase->setText(s.purchase() + QStringLiteral(": ") + moneyText(currency, figures.purchases));
    m_chart->setModel(model);
}

QString OverviewCard::salesLegend() const
{
    return m_sales->text();
}

QString OverviewCard::purchaseLegend() const
{
    return m_purchase->text();
}

// --- Top categories --------------------------------------------------------------------------

QWidget* categoriesSection(const PeriodFigures& figures, const QString& currency, QWidget* chooser, QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("topCategories"));
    auto* column = ui::column(section, {0, 0, 0, 0}, 10);
    // Placed before the test for data, so that an empty period still offers the chooser and
    // another period can be picked.
    if (chooser) {
        auto* row = new QHBoxLayout;
        chooser->setParent(section);
        row->addWidget(chooser);
        row->addStretch();
        column->addLayout(row);
    }
    const CategorySplit split = CategorySplit::of(figures);
    // With no data there are no shares to draw, and the section ends with the message.
    if (!split.hasData) {
        auto* text = style::label(QStringLiteral("No Data Available"), 13, QFont::Medium, style::kSlate, nullptr);
        column->addWidget(
            emptySection(QStringLiteral("categoriesEmpty"), glyphs::Glyph::PieChart, 40, {text}, section), 1);
        return section;
    }

    // The donut and its legend share a row from 250 wide and are stacked below that.
    auto* top = new ReflowBox(250, 10, section);
    auto* donut = new CategoryDonut(split, top);
    donut->setFixedHeight(140);
    donut->setMinimumWidth(140);
    top->addWidget(donut, 12);
    auto* legendBox = new QWidget(top);
    auto* legend = ui::column(legendBox, {0, 0, 0, 0}, 6);
    // Listed by slice index: the loop below uses the same i for the label, the colour and the
    // share, so a change in the order of the slices must be made here too.
    const QString compactLabels[] = {QStringLiteral("Sales"), QStringLiteral("Purchased"), QStringLiteral("Income"),
                                     QStringLiteral("Expense")};
    legend->addStretch();
    for (int i = 0; i < 4; ++i) {
        auto* line = ui::row(nullptr, 6);
        line->addWidget(dot(CategoryDonut::sliceColor(i), 8, legendBox));
        // The stretch gives the name the room left over, so the share stands at the end of the
        // line and the name is what gets cut.
        line->addWidget(new PaintedElidedLabel(compactLabels[i], style::pixelFont(12, QFont::Medium), style::kSlate,
                                               PaintedElidedLabel::Fit::Compact, legendBox),
                        1);
        line->addWidget(style::label(shareText(split.shares[std::size_t(i)]), 12, QFont::Bold, style::kInk, legendBox));
        legend->addLayout(line);
    }
    legend->addStretch();
    top->addWidget(legendBox, 10);
    column->addWidget(top);
    column->addWidget(ui::divider(section));

    struct Detail
    {
        const char* label;
        int slice;
        double amount;
    };
    // Each entry names its slice, so this order is free and differs from the legend's: income
    // comes before purchases.
    const Detail details[] = {{"Total Sales", CategorySplit::SalesSlice, figures.sales},
                              {"Total Income", CategorySplit::IncomeSlice, figures.income},
                              {"Total Purchased", CategorySplit::PurchasesSlice, figures.purchases},
                              {"Total Expense", CategorySplit::ExpenseSlice, figures.expense}};
    for (const Detail& detail : details) {
        auto* line = ui::row(nullptr, 8);
        const QColor color = CategoryDonut::sliceColor(detail.slice);
        line->addWidget(dot(color, 8, section));
        line->addWidget(new PaintedElidedLabel(QString::fromLatin1(detail.label), style::pixelFont(12, QFont::Medium),
                                               style::kInk, PaintedElidedLabel::Fit::Compact, section),
                        1);
        // The share comes from the split that the donut draws, so badge, legend and ring show the
        // same part.
        line->addWidget(badge(shareText(split.shares[std::size_t(detail.slice)]), color, section));
        auto* amount = style::label(moneyText(currency, detail.amount), 13, QFont::Bold, style::kInk, section);
        amount->setObjectName(QStringLiteral("categoryAmount"));
        line->addWidget(amount);
        column->addLayout(line);
    }
    column->addStretch();
    return section;
}

// --- Recent activity -------------------------------------------------------------------------

QWidget* recentActivityList(const QList<RecentActivityRow>& rows, std::function<void(const RecentActivityRow&)> open,
                            QWidget* parent)
{
    // An empty list gives the message itself, not a scroll area around it.
    if (rows.isEmpty()) {
        auto* title = style::label(QStringLiteral("No Recent Activity"), 13, QFont::DemiBold, style::kInk, nullptr);
        title->setWordWrap(true);
        auto* hint = style::label(QStringLiteral("Sales and purchases will appear here"), 11, QFont::Normal,
                                  style::kSlate, nullptr);
        hint->setWordWrap(true);
        return emptySection(QStringLiteral("activityEmpty"), glyphs::Glyph::Receipt, 36, {title, hint}, parent);
    }
    auto* list = new QWidget;
    auto* column = ui::column(list, {0, 0, 0, 0}, 2);
    for (const RecentActivityRow& row : rows) {
        // The function holds copies of open and row, because the list outlives this call and the
        // caller's rows may be gone by the time of a click.
        auto* item = new Clickable([open, row] { open(row); }, list);
        item->setObjectName(QStringLiteral("activityRow"));
        item->setAccessibleName(row.title);
        auto* line = ui::row(item, {8, 6, 8, 6}, 10);
        auto* icon = new QLabel(item);
        const bool sale = row.kind == ActivityRecord::Kind::Sale;
        icon->setPixmap(glyphs::pixmap(sale ? glyphs::Glyph::Receipt : glyphs::Glyph::Bag,
                                       sale ? style::kSales : style::kPurchase, 20));
        icon->setFixedSize(20, 20);
        line->addWidget(icon);
        auto* texts = ui::column(nullptr, 0);
        // Name and invoice line cut themselves with an ellipsis and keep to the row's start,
        // whatever the script of the name.
        auto* title = new PaintedElidedLabel(row.title, style::pixelFont(13, QFont::DemiBold), style::kInk,
                                             PaintedElidedLabel::Fit::Compact, item);
        title->setObjectName(QStringLiteral("activityTitle"));
        // The label's own width is ignored in the layout, so a long name takes the space left
        // beside the time and does not widen the row.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* subtitle = new PaintedElidedLabel(row.subtitle, style::pixelFont(11, QFont::Normal), style::kSlate,
                                                PaintedElidedLabel::Fit::Compact, item);
        subtitle->setObjectName(QStringLiteral("activitySubtitle"));
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        line->addLayout(texts, 1);
        auto* time = style::label(row.time, 11, QFont::Medium, style::kSlate, item);
        time->setObjectName(QStringLiteral("activityTime"));
        time->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // the whole date, always
        line->addWidget(time);
        column->addWidget(item);
    }
    // Keeps a few rows at the top instead of spreading them over the height.
    column->addStretch();
    return transparentScrollArea(QStringLiteral("activityList"), list, parent);
}

// Puts content in a scroll area that shows neither bars nor a background. The scroll area takes
// ownership of content, so it may be passed without a parent.
QScrollArea* transparentScrollArea(const QString& name, QWidget* content, QWidget* parent)
{
    auto* scroll = ui::scrollArea(parent, name);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The viewport and the content each fill their own background, so clearing the area's alone
    // would not let the card show through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget fills it
    return scroll;
}

// A box that is a row from rowWidth upwards and a column below it. It starts as a row, and the
// first resize settles the direction.
ReflowBox::ReflowBox(int rowWidth, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_rowWidth(rowWidth)
{
    auto* box = new QBoxLayout(QBoxLayout::LeftToRight, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    // The layout puts no size limits on the widget, which leaves minimumSizeHint below to say how
    // narrow it may become.
    box->setSizeConstraint(QLayout::SetNoConstraint);
}

void ReflowBox::addWidget(QWidget* child, int stretch)
{
    child->setParent(this);
    static_cast<QBoxLayout*>(layout())->addWidget(child, stretch);
}

// The layout's direction is the state itself, so no flag has to be kept in step. The cast holds
// because the constructor installs a QBoxLayout.
bool ReflowBox::isRow() const
{
    return static_cast<QBoxLayout*>(layout())->direction() == QBoxLayout::LeftToRight;
}

// The width is that of the widest child even while the box is a row; a row's full width would keep
// the parent from ever making it narrow enough to turn. The height follows the present direction.
QSize ReflowBox::minimumSizeHint() const
{
    // The column's needs: the widest child, the children's heights added.
    int width = 0;
    int height = 0;
    const auto* box = static_cast<QBoxLayout*>(layout());
    for (int i = 0; i < box->count(); ++i) {
        if (QWidget* child = box->itemAt(i)->widget()) {
            // Counts a minimum set on the child as well as its own hint, as with the donut's 140.
            const QSize hint = child->minimumSizeHint().expandedTo(child->minimumSize());
            width = std::max(width, hint.width());
            // Children of 140 by 140 and 100 by 80 with a spacing of 10 need a height of 140 as a
            // row and 150 + 90 = 240 as a column, the spacing being added after the last one too.
            height = isRow() ? std::max(height, hint.height()) : height + hint.height() + box->spacing();
        }
    }
    return QSize(width, height);
}

void ReflowBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    auto* box = static_cast<QBoxLayout*>(layout());
    // A box with a rowWidth of 250 is a row at 250 and a column at 249.
    const auto direction = width() >= m_rowWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (box->direction() != direction) {
        box->setDirection(direction);
        // The needed height differs between row and column, so the parent's layout has to ask
        // again. This is done on a change of direction alone, or each resize would start another
        // layout pass.
        updateGeometry();
    }
}

// A place for one section at a time, with no margins, so that the section fills it.
SectionSlot::SectionSlot(QWidget* parent)
    : QWidget(parent)
{
    ui::column(this, {0, 0, 0, 0}, 0);
}

// Takes ownership of content and removes what was there before; null leaves the slot empty.
// content must be a new widget, since the present one is set for deletion here.
void SectionSlot::setContent(QWidget* content)
{
    if (m_content) {
        // The old section leaves the layout at once but is deleted later, because the call may
        // come from a signal of a widget inside it: choosing a period in the narrow form replaces
        // the section that holds the chooser.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        layout()->addWidget(content);
        // setParent hides a widget, so it has to be shown again here.
        content->show();
    }
}

// The link belongs to parent; the caller places it in a layout and supplies what it opens.
QLabel* viewAllLink(std::function<void()> open, QWidget* parent)
{
    auto* link = new LinkLabel(QStringLiteral("View All"), std::move(open), parent);
    link->setObjectName(QStringLiteral("viewAll"));
    link->setFont(style::pixelFont(12, QFont::Bold));
    link->setStyleSheet(QStringLiteral("color: %1;").arg(style::kPurchase.name()));
    return link;
}

} // namespace orvella::home
