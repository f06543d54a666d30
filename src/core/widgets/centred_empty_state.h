#pragma once

#include <QWidget>

class QLabel;

namespace orvella {

// The empty state of the report lists: the vector picture at 319 x 250 with the caption
// centred below it.
class CentredEmptyState final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CentredEmptyState)
public:
    explicit CentredEmptyState(const QString& caption, QWidget* parent = nullptr);

    QLabel* captionLabel() const { return _caption; }

private:
    QLabel* _caption;
};

} // namespace orvella
