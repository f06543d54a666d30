#pragma once

#include "core/runtime/core_fwd.h"
#include "sales/ui/widgets/sales_style.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace orvella::sales {

// A bottom sheet of the sale screens: a white panel along the bottom of the window (at most 720
// wide, centred), with a drag handle, a title row with its icon and a close button
// ("saleSheetClose"), a divider and the body. A tap outside, Escape or the close button close it.
class SaleSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleSheet)

public:
    // heightShare: the panel's height as a share of the window's (0: as tall as its body needs).
    SaleSheet(const QString& title, std::optional<sales_style::Icon> glyph, QWidget* body, double heightShare = 0,
        QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QWidget* body() const { return m_body; }

    // Opens a sheet over context's window; the dialog closes itself and deletes the sheet.
    static QPointer<OverlayDialog> open(QWidget* context, SaleSheet* sheet);

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_panel;
    QWidget* m_body;
    double m_heightShare;
};

} // namespace orvella::sales
