#pragma once

#include <QList>
#include <QWidget>

namespace orvella {

// Widgets laid out left to right at their size hints, gap apart, in rows that wrap at this
// widget's width (placeInWrappingRows); its height follows its width. What it asks for at rest
// (its size hints) is left to the widget built on it.
class WrappingRow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrappingRow)

public:
    explicit WrappingRow(int gap, QWidget* parent = nullptr);

    // Takes widget in as the last of the row and shows it.
    void addWidget(QWidget* widget);
    const QList<QWidget*>& widgets() const { return m_widgets; }
    int gap() const { return m_gap; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> m_widgets;
    int m_gap;
};

} // namespace orvella
