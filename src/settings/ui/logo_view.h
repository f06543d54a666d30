#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace orvella::settings {

// A business picture: a file picked on this computer, else a picture the server holds (its
// path under the server's root address), else the placeholder. Drawn in a circle or a rounded
// box, cover-fit.
class LogoView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoView)
public:
    enum class Shape { Circle, Box };

    LogoView(Shape shape, QSize size, QWidget* parent = nullptr);

    // Shows the picked file, or (without one) the stored server path, or the placeholder.
    void setPicture(const QString& pickedFile, const QString& storedPath);

    // What is shown: the local file, the server address, or nothing (the placeholder).
    QString pickedFile() const { return m_pickedFile; }
    QUrl storedUrl() const { return m_storedUrl; }
    bool showsPlaceholder() const { return m_pickedFile.isEmpty() && m_storedUrl.isEmpty(); }

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape;
    QSize m_size;
    QString m_pickedFile;
    QUrl m_storedUrl;
    QImage m_image;
};

} // namespace orvella::settings
