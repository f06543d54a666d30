#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QScrollArea;
class QWidget;

// The small building blocks every screen styles the same way: tints, style-sheet colours,
// badges, cards, a busy page, a centred message, see-through scroll areas. Colours come from
// the role table (theme_roles.h) or the caller; every label shows plain text.
namespace orvella::ui {

// The application's font at a size in pixels and a weight (100 to 900).
QFont pixelFont(int pixelSize, int weight = QFont::Normal);
// Paints the whole of widget as one box filled with fill, its corners rounded by radius
// (antialiased): the face of a dialog or panel that draws itself.
void paintRoundedFace(QWidget* widget, qreal radius, const QColor& fill);

// The colour at an opacity (0.12 gives 12 %), for tints and washes.
QColor tint(QColor color, qreal alpha);
// A colour as a style sheet writes it, alpha included: "rgba(36, 54, 66, 31)".
QString css(const QColor& color);

// The shape of a badge: its corner radius, padding, type, and how strong the tint of its
// colour behind the text is.
struct BadgeLook
{
    int radius = 8;
    int paddingVertical = 2;
    int paddingHorizontal = 8;
    int fontSize = 11;
    int weight = 700;
    qreal tintAlpha = 0.12;
    bool centred = true;
};
// A rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr, const BadgeLook& look = {});
// Sets a badge's text and colour again (the colour is kept as the label's "badgeColor").
void setBadge(QLabel* badge, const QString& text, const QColor& color, const BadgeLook& look = {});

// A white rounded card with a thin border in the border role; name is its object name, which
// its style sheet is bound to.
QFrame* card(const QString& name, QWidget* parent, int radius);

// A page that shows only a busy bar of barSize in its middle (a list or form while it loads),
// named name. A bar height of 0 keeps the bar's own height.
QWidget* loadingPage(const QString& name, QWidget* parent = nullptr, QSize barSize = QSize(160, 6));

// A centred, wrapping plain-text message in the muted role (an error in place of a list),
// named name when given.
QLabel* centredMessage(const QString& name, QWidget* parent = nullptr);

// A scroll area without a frame that lets the page behind it show.
void makeTransparent(QScrollArea* scroll);

// A thin line across in the border role, one pixel high, between a header and its body.
QFrame* divider(QWidget* parent = nullptr);

// The title of a page or sheet, in the ink role at 20 pixels and bold, named name.
QLabel* pageTitle(const QString& text, const QString& name, QWidget* parent = nullptr);

// A label that shows text as plain text (server and user texts are never read as markup).
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);

} // namespace orvella::ui
