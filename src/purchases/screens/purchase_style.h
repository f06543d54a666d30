#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

// Colours, icons and small building blocks of the purchase screens.
namespace orvella::purchases::purchase_style {

inline const QColor kAccent { 0xFF243642 };
inline const QColor kInk { 0xFF1E293B };
inline const QColor kSlate { 0xFF64748B };
inline const QColor kBorder { 0xFFE2E8F0 };
inline const QColor kSurface { 0xFFF8FAFC };
inline const QColor kGreen { 0xFF16A34A };
inline const QColor kRed { 0xFFDC2626 };
inline const QColor kOrange { 0xFFEA580C };
inline const QColor kBlue { 0xFF2563EB };
inline const QColor kDarkSlate { 0xFF334155 };
inline const QColor kGrey { 0xFF6B7280 };

enum class Icon {
    Cart,
    Upload,
    Calendar,
    Plus,
    Minus,
    Delete,
    Close,
    Search,
    Store,
    ChevronRight,
    ChevronDown,
    Pdf,
    Eye,
    Download,
    Share,
    Edit,
    More,
    Return,
    Refresh,
    Sheet,
    FileUpload,
    Barcode,
};
QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

// The filled accent button ("Save") and the outlined one ("Cancel").
QPushButton* primaryButton(const QString& text, QWidget* parent = nullptr);
QPushButton* secondaryButton(const QString& text, QWidget* parent = nullptr);
// A square icon button: the icon in colour on a 10 % tint of it, with a 20 % border.
QToolButton* actionButton(Icon glyph, const QColor& color, QWidget* parent = nullptr);
// A section heading over a card ("General Informations").
QLabel* heading(const QString& text, QWidget* parent = nullptr);
// A white rounded card with a thin border; name is its object name (for its style sheet).
QFrame* card(const QString& name, QWidget* parent = nullptr);
// A rounded badge: text in colour on a light tint of it.
QLabel* badge(const QString& text, const QColor& color, QWidget* parent = nullptr);
// The look of plain inputs and drop-downs of these screens.
void styleInput(QLineEdit* edit);
void styleCombo(QComboBox* combo);
// A page that shows only a busy bar in its middle (a list or form while it loads), named name.
QWidget* loadingPage(const QString& name, QWidget* parent = nullptr);
// A centred, wrapping message (an error in place of a list), named name.
QLabel* centredMessage(const QString& name, QWidget* parent = nullptr);
// A scroll area that lets the page behind it show.
void makeTransparent(QScrollArea* scroll);

QColor tint(QColor color, qreal alpha);
// A colour as a style sheet writes it, alpha included.
QString css(const QColor& color);

} // namespace orvella::purchases::purchase_style
