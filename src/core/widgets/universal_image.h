#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;

namespace orvella {

// An on-screen picture chosen by its source text: empty gives the placeholder, "http..." is
// loaded from the network (a plain request, never with the session token), "/..." is read
// from that local file, anything else is an application resource (":/..." or a name under
// ":/"). The picture is drawn at the given size and fit; a failed load shows the placeholder,
// a 120 x 120 box with a "no picture" icon.
class UniversalImage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UniversalImage)
public:
    enum class Source { Placeholder, Network, File, Asset };

    UniversalImage(const QString& source, QSize size = QSize(120, 120),
                   Qt::AspectRatioMode fit = Qt::KeepAspectRatio,
                   QNetworkAccessManager* network = nullptr, QWidget* parent = nullptr);

    static Source sourceKind(const QString& source);
    bool isShowingPlaceholder() const { return _image.isNull(); }
    bool isLoading() const { return _loading; }
    QSize sizeHint() const override { return _size; }

Q_SIGNALS:
    void loaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setImage(const QImage& image);

    QSize _size;
    Qt::AspectRatioMode _fit;
    QImage _image;
    bool _loading = false;
};

} // namespace orvella
