#pragma once

#include <QComboBox>

namespace orvella::parties {

// The drop-downs of the party screens: a white rounded box with a grey hint and its own
// chevron at the right, which the caller may hide (the type filter shows a clear button there
// while a type is chosen).
class PartyComboBox final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyComboBox)
public:
    // radius: of the box's corners; height: its fixed height.
    PartyComboBox(int radius, int height, QWidget* parent = nullptr);

    void setArrowShown(bool shown);
    bool isArrowShown() const { return m_arrow; }
    // A widget kept at the right end, where the arrow is (it becomes the box's child).
    void setTrailing(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTrailing();

    bool m_arrow = true;
    QWidget* m_trailing = nullptr;
};

} // namespace orvella::parties
