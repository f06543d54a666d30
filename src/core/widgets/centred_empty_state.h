#pragma once

#include <QWidget>

class QLabel;

namespace orvella {

// The newer empty state: the vector picture at 319 x 250 with the caption centred below it.
class EmptyWidgetUpdated final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyWidgetUpdated)
public:
    explicit EmptyWidgetUpdated(const QString& caption, QWidget* parent = nullptr);

    QLabel* captionLabel() const { return _caption; }

private:
    QLabel* _caption;
};

} // namespace orvella
