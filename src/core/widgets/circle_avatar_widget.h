#pragma once

#include <QWidget>

namespace orvella {

// A pale circle (0xFFFEF0F1) with the name's initials in 0xFF243642: the first two characters
// of a longer name, the whole of a one-letter name, nothing without a name. 50 x 50 unless a
// size is given. Stands in for a missing product or party picture.
class CircleAvatarWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CircleAvatarWidget)
public:
    explicit CircleAvatarWidget(const QString& name = {}, QSize size = QSize(50, 50),
                                QWidget* parent = nullptr);

    static QString initials(const QString& name);
    QString shownText() const { return initials(_name); }
    QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _name;
    QSize _size;
};

} // namespace orvella
