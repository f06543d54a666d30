#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The look the staff and branch screens share: colours, icons drawn from outlines, buttons.
namespace orvella::users::style {

inline const QColor kInk { 0xFF1E293B };
inline const QColor kSlate { 0xFF64748B };
inline const QColor kBorder { 0xFFE2E8F0 };
inline const QColor kSurface { 0xFFF8FAFC };
inline const QColor kPrimary { 0xFF0077A3 };
inline const QColor kGreen { 0xFF16A34A };
inline const QColor kRed { 0xFFDC2626 };
inline const QColor kBlue { 0xFF2563EB };
inline const QColor kViolet { 0xFF7C3AED };

enum class Icon {
    Shop,
    CheckCircle,
    Swap,
    Logout,
    Edit,
    Delete,
    More,
    Admin,
    Analytics,
    Chevron,
    Plus,
    AddBusiness,
    Business,
    Search,
    Close,
    Eye,
    EyeOff,
    Check,
    Phone,
    Pin,
    Mail,
};

QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

// A filled button in the primary colour, a white one with a border, and a red one.
QPushButton* primaryButton(const QString& text, QWidget* parent);
QPushButton* secondaryButton(const QString& text, QWidget* parent);
QPushButton* dangerButton(const QString& text, QWidget* parent);

// A page's body in the surface colour and its column, without margins or spacing.
struct PageBody {
    QWidget* widget;
    QVBoxLayout* column;
};
PageBody pageBody(const QString& objectName);

// A page title bar: an icon, the title and room at its right end for buttons.
QWidget* titleBar(Icon icon, const QString& title, QWidget* parent, QLabel** titleLabel = nullptr);

// A heading row: the icon in the primary colour, the title (objectName) in bold ink, then room
// at its right end.
QHBoxLayout* headingRow(Icon icon, int size, const QString& title, const QString& objectName, QWidget* parent);

// A label that shows text as plain text.
QLabel* plainLabel(const QString& text, QWidget* parent);

// The bar that runs while a page reads (160 by 6, no end), and a page holding it in its middle.
QProgressBar* busyBar(QWidget* parent);
QWidget* loadingPage(const QString& objectName, QWidget* parent);

// The centred, wrapped red text of a read that failed, empty until it is given its reason.
QLabel* errorText(const QString& objectName, QWidget* parent);

} // namespace orvella::users::style
