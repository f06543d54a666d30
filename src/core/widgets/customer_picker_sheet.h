#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace orvella {

class OverlayDialog;

// The "Select Customer" sheet of the sale screens: a white panel along the bottom of the window,
// 75 % of its height, with a drag handle, a title row (the screen's people icon, "Select
// Customer" and a close button), a divider and the party search body the screen puts in. The
// close button, a tap beside the panel or on the barrier, and Escape close it, as does
// dismiss() once a body has made its choice.
class CustomerPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerPickerSheet)

public:
    // How a screen draws the sheet.
    struct Look {
        enum class Divider {
            Line, // a drawn horizontal line
            Bar, // a bar one pixel high
        };

        QString dialogName; // the dialog's object name (empty: none)
        QString sheetName; // this widget's, when the panel sits inside it
        QString panelName; // the white panel's; its style sheet is bound to it
        int cornerRadius = 18; // the panel's top corners
        // A panel between these widths, centred (maxPanelWidth 0: the panel is the sheet itself,
        // as wide as the window).
        int minPanelWidth = 0;
        int maxPanelWidth = 0;
        QMargins margins;
        QSize handleSize;
        Divider divider = Divider::Line;
        // At least 75 % of the window's height and taller when the body needs it; otherwise
        // exactly 75 %.
        bool growsWithBody = false;
        QPixmap icon;
        // The title label and the close button, in the screen's type and icons.
        std::function<QLabel*(const QString& text, QWidget* parent)> title;
        std::function<QAbstractButton*(QWidget* parent)> closeButton;
    };

    explicit CustomerPickerSheet(const Look& look, QWidget* parent = nullptr);

    // Puts the party search under the divider (the sheet takes it).
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }

    QSize sizeHint() const override;

    // Opens the sheet over context's window; the dialog closes on closeRequested and deletes
    // the sheet.
    static QPointer<OverlayDialog> open(QWidget* context, CustomerPickerSheet* sheet);

public slots:
    void dismiss() { emit closeRequested(); }

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Look m_look;
    QWidget* m_panel;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
};

} // namespace orvella
