#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Colours, icons and buttons of the barcode label screens.
namespace orvella::products::labels::label_style {

inline const QColor kAccent{0xFF243642};
inline const QColor kInk{0xFF1E293B};
inline const QColor kSlate{0xFF64748B};
inline const QColor kBorder{0xFFE2E8F0};
inline const QColor kSurface{0xFFF1F5F9};
inline const QColor kDanger{0xFFDC2626};
inline const QColor kInStock{0xFF16A34A};

enum class Icon { Search, Settings, ChevronDown, ChevronUp, Delete, Eye, Print, Download, Box, Picture };
QPixmap pixmap(Icon icon, const QColor& color, int size);
QIcon icon(Icon icon, const QColor& color);

// The title of a screen, as its bar shows it.
QLabel* titleLabel(const QString& text, QWidget* parent = nullptr);
// The filled accent button with an icon ("Preview / Download", "Print", "Download").
QPushButton* actionButton(const QString& text, Icon icon, QWidget* parent = nullptr);
// A line edit's look: white, rounded, with a thin border.
QString fieldStyle();

} // namespace orvella::products::labels::label_style
