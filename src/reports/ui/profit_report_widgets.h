#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

// Small pieces the product-wise and party-wise profit screens share: the trend glyphs, the
// summary cards and a label that cuts its text with an ellipsis.
namespace orvella::reports::profit_widgets {

enum class Trend { Rising, Falling, Flat };
enum class MetricIcon { Rising, Falling, Wallet, Box };

// A trend line with its arrow head: green rising, red falling, grey flat.
QPixmap trendPixmap(Trend trend, int size);

// One summary card: its label, its value, its icon and the colour the icon is tinted with.
struct MetricCardData
{
    QString label;
    QString value;
    MetricIcon icon = MetricIcon::Rising;
    QColor accent;
};

// A card: the icon in a small square tinted with the accent, the label beside it and the value
// under them in large bold type, each on one line cut with an ellipsis. The card is named
// name + "Box", its value label name; value and icon give the two labels.
QWidget* buildMetricCard(const MetricCardData& data, const QString& name, QWidget* parent, QLabel*& value,
                         QLabel*& icon);
// Paints the icon of a card again in another accent.
void tintMetricIcon(QLabel* icon, MetricIcon glyph, const QColor& accent);

// A plain area that says when its size changed (the cards change their rows by width).
class ResizeArea final : public QWidget
{
public:
    ResizeArea(std::function<void()> resized, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_resized;
};

} // namespace orvella::reports::profit_widgets
