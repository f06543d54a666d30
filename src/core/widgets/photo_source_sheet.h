#pragma once

#include <QCoroTask>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvella {

class CameraFrames;
class ImagePicker;

// The texts and pictures of the sheet: the parties' "Select Profile Photo" with "Camera" and
// "Gallery", the attachments' "Upload Image" with "Open Camera" and "Use gallery", and the
// "Choose Photo" of the settings, the business profile and HR.
struct PhotoSourceTexts {
    QString title;
    QString camera;
    QString gallery;
    QIcon cameraIcon;
    QIcon galleryIcon;
    QColor accent = QColor(0x1E, 0x88, 0xE5);
    bool galleryFirst = false; // "Gallery" to the left of "Camera"

    // The "Choose Photo" sheet of the settings, the business profile and HR: "Gallery" to the
    // left of "Camera", in the language of context (the current one without a context).
    static PhotoSourceTexts choosePhoto(const QWidget* context, QString title = QStringLiteral("Choose Photo"));
};

// The photo source sheet along the bottom of the window: a drag handle, the title, and the
// choices camera ("photoCamera") and gallery ("photoGallery").
class PhotoSourceSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoSourceSheet)
public:
    enum class Source { Camera, Gallery };

    explicit PhotoSourceSheet(const PhotoSourceTexts& texts, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Opens the sheet over context's window; the chosen source, or none when it was closed
    // without a choice (a tap outside, Escape).
    static QCoro::Task<std::optional<Source>> choose(QWidget* context, PhotoSourceTexts texts);

Q_SIGNALS:
    void chosen(int source);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One picture from a source, as a local file: the gallery through the image picker, the camera
// as its next frame, saved as PNG into folder. None when the pick was cancelled, the service is
// missing or the camera gives no frame within a few seconds.
QCoro::Task<std::optional<QString>> takePhoto(
    PhotoSourceSheet::Source source, ImagePicker* picker, CameraFrames* camera, QString folder);

} // namespace orvella
