#pragma once

#include "core/json/json_number.h"
#include "core/runtime/core_fwd.h"
#include "core/widgets/wrapping_row.h"

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace orvella::state {
class ProviderContainer;
}

// Colours, texts and building blocks the invoice screens share.
namespace orvella::invoices::screen_kit {

inline const QColor kInk { 0xFF1E293B };
inline const QColor kMuted { 0xFF64748B };
inline const QColor kBorder { 0xFFE2E8F0 };
inline const QColor kTint { 0xFFF8FAFC };
inline const QColor kPrimary { 0xFF0077A3 };
inline const QColor kGreen { 0xFF16A34A };
inline const QColor kRed { 0xFFDC2626 };
inline const QColor kBlue { 0xFF2563EB };

// The currency symbol followed by formatPointNumber of the value ("$12.50", "$3").
QString money(double value);
// The same, grouped in the message locale with trailing fraction zeros dropped ("$1,234.5").
QString groupedMoney(double value);
// The currency symbol, a blank and formatPointNumber of the value ("$ 12.50").
QString spacedMoney(double value);
// The currency symbol, a blank and the number as the record holds it, not rounded: integers
// without a point, reals in their shortest form with at least one decimal ("$ 42.0").
QString plainMoney(const JsonNumber& value);

inline double valueOf(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

// Whether the current message language is English.
bool englishLanguage();

// A text of the given size and weight in colour, named name (when not empty).
QLabel* label(const QString& text, qreal pixelSize, int weight, const QColor& color, const QString& name = {},
              QWidget* parent = nullptr);
// A thin horizontal line, solid or dashed.
QFrame* divider(bool dashed = false, QWidget* parent = nullptr);

// The filled ("Print") and outlined ("Cancel") buttons of the action bars.
QPushButton* filledButton(const QString& text, const QColor& color, const QString& name, QWidget* parent = nullptr);
QPushButton* outlinedButton(const QString& text, const QString& name, QWidget* parent = nullptr);

// Where a picture the business record names lives: the server's root address followed by the
// path. Only http and https addresses are used; anything else gives an empty address.
QUrl businessPictureUrl(const QString& path);

// A picture from the network or the application's resources, drawn at a fixed size: filling a
// circle (scaled to cover, cropped), or fitted whole. A picture that does not load shows
// nothing. Pictures are fetched with plain requests that never carry the session token.
class InvoicePicture final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoicePicture)

public:
    enum class Fit { Circle, Contain, Cover };

    InvoicePicture(QSize size, Fit fit, QWidget* parent = nullptr);

    // From an address (an empty one shows nothing) or from a resource path.
    void load(const QUrl& url);
    void setResource(const QString& path);
    // Draws every painted pixel in this colour, transparency kept.
    void setTint(const QColor& color) { m_tint = color; }

    bool hasPicture() const { return !m_image.isNull(); }
    QUrl source() const { return m_source; }
    QSize sizeHint() const override { return m_size; }

Q_SIGNALS:
    void loaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setImage(const QImage& image);

    QSize m_size;
    Fit m_fit;
    QImage m_image;
    QUrl m_source;
    std::optional<QColor> m_tint;
};

// Widgets side by side that wrap onto further rows (the payment chips).
class WrapRow final : public WrappingRow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrapRow)

public:
    using WrappingRow::WrappingRow;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// A rounded chip: text in colour on a light tint of it.
QLabel* chip(const QString& text, const QColor& color, const QString& name = {}, QWidget* parent = nullptr);

// A rounded box named name: a fill, a border (none when invalid) and a corner radius.
QFrame* box(const QString& name, const QString& fill, const QString& border, int radius, QWidget* parent = nullptr);

// A date and time as the server wrote it (the fields as written, or in UTC when it names a
// zone); the clock's time when the text is absent or does not read.
QDateTime shownDateTime(const std::optional<QString>& text, const AppContext& context);

// How one screen draws the business's logo: a vector logo (a path ending in ".svg", letter case
// kept) and any other picture; without a path the application's own logo is drawn like a
// picture.
struct LogoLook
{
    QSize svgSize;
    InvoicePicture::Fit svgFit;
    QSize pictureSize { 70, 70 };
    InvoicePicture::Fit pictureFit = InvoicePicture::Fit::Circle;
};
InvoicePicture* businessLogo(const QString& path, const LogoLook& look, const QString& name);

// The closing texts of the receipt-shaped screens, each under its switch: the note, the
// gratitude message (at most three lines), the scanner picture and the credit line. line makes
// one text (value, object name, alignment); names are prefix + "Note", "Gratitude", "Scanner",
// "Credit".
void addReceiptClosing(QBoxLayout* column, const BusinessInfoData& business, const QString& prefix,
                       const std::function<QLabel*(const QString&, const QString&, Qt::Alignment)>& line);

// The 70 × 70 circle filled with a picture: the business's logo, or the application's own
// when the business has none.
InvoicePicture* buildInvoiceLogo(QWidget* parent = nullptr);
// The application's own logo, shown when the business names none.
QString appLogoResource();

// The page of an invoice screen: the content build makes, in a scroll area (centred, at most
// maxWidth wide; made again whenever the language changes), and a fixed bar at the bottom; with
// offlineCover, all of it under the offline cover of that container. Answers the layout to put
// the bar's buttons in.
QHBoxLayout* invoicePage(QWidget* page, const std::function<QWidget*()>& build, int maxWidth,
                         state::ProviderContainer* offlineCover = nullptr);

// Closes count pages of page's navigator (the page on top first); the last page stays.
void closePages(QWidget* page, int count);

} // namespace orvella::invoices::screen_kit
