/*
 * Shows a bottom sheet that offers the gallery or the camera, and separately fetches a photo from
 * the source chosen. A click emits chosen with the source as an int, which comes back to choose as
 * the dialog's answer. takePhoto then gives the picker's result or saves one camera frame as a PNG
 * and gives its path. Both are coroutines and return an empty optional when there is nothing to
 * give, without saying why.
 */
#include "core/widgets/photo_source_sheet.h"

#include "core/platform/camera_frames.h"
#include "core/platform/file_picker.h"
#include "core/platform/signal_or_timeout.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/widget_resources.h"
#include "core/l10n/s.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDir>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace orvella {

PhotoSourceSheet::PhotoSourceSheet(const PhotoSourceTexts& texts, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoSourceSheet"));
    // paintEvent fills only a rounded shape, so the area around it has to stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = ui::column(this, {28, 14, 28, 30}, 16);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: #CBD5DC; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = new QLabel(texts.title, this);
    title->setObjectName(QStringLiteral("photoSheetTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(QStringLiteral("#1F2937")));
    column->addWidget(title);

    auto* row = ui::row(nullptr, 24);
    row->addStretch(1);
    // row and texts are captured by reference because the lambda runs only inside this
    // constructor. The click handler lives on with the button, so it copies source.
    const auto choice = [this, &row, &texts](const QString& name, const QIcon& glyph, const QString& text, Source source) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(glyph);
        button->setIconSize(QSize(30, 30));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(104, 92);
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px;"
                                             " padding: 10px; color: %3; font-weight: 600; }"
                                             "QToolButton:hover, QToolButton:focus { border-color: %3; }")
                                  .arg(QStringLiteral("#F5F7FA"), QStringLiteral("#E2E8F0"), texts.accent.name()));
        connect(button, &QToolButton::clicked, this, [this, source] { Q_EMIT chosen(int(source)); });
        row->addWidget(button);
    };
    // The order of creation sets both the place in the row and the default Tab order, so the
    // gallery button is made either before or after the camera's.
    if (texts.galleryFirst)
        choice(QStringLiteral("photoGallery"), texts.galleryIcon, texts.gallery, Source::Gallery);
    choice(QStringLiteral("photoCamera"), texts.cameraIcon, texts.camera, Source::Camera);
    if (!texts.galleryFirst)
        choice(QStringLiteral("photoGallery"), texts.galleryIcon, texts.gallery, Source::Gallery);
    row->addStretch(1);
    column->addLayout(row);
}

// The width is fixed; only the height follows the contents.
QSize PhotoSourceSheet::sizeHint() const
{
    return {460, layout()->sizeHint().height()};
}

void PhotoSourceSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape runs 16 pixels past the lower edge, so most of the lower rounding is cut off and
    // the sheet seems to rise from the bottom. The sides stay 12 pixels clear.
    path.addRoundedRect(QRectF(rect()).adjusted(12, 0, -12, 16), 22, 22);
    painter.fillPath(path, Qt::white);
}

PhotoSourceTexts PhotoSourceTexts::choosePhoto(const QWidget* context, QString title)
{
    // Without a widget to take the language from, the current one is used.
    const S& s = context ? S::of(context) : S::current();
    PhotoSourceTexts texts;
    texts.title = std::move(title);
    texts.camera = s.camera();
    texts.gallery = s.gallery();
    texts.cameraIcon = QIcon(widget_resources::path(QStringLiteral("camera.svg")));
    texts.galleryIcon = QIcon(widget_resources::path(QStringLiteral("gallery.svg")));
    texts.accent = QColor(0x00, 0x77, 0xA3);
    texts.galleryFirst = true;
    return texts;
}

QCoro::Task<std::optional<PhotoSourceSheet::Source>> PhotoSourceSheet::choose(QWidget* context, PhotoSourceTexts texts)
{
    if (!context)
        co_return std::nullopt;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, true, OverlayDialog::Placement::Bottom));
    auto* sheet = new PhotoSourceSheet(texts);
    // Connected before the dialog is presented, so that the first click already counts.
    dialog->closeOn(sheet, &PhotoSourceSheet::chosen);
    const QVariant answer = co_await OverlayDialog::present(dialog, sheet);
    // Must be tested before the conversion: toInt() gives 0 for an invalid answer, which could
    // pass for a real source.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return Source(answer.toInt());
}

QCoro::Task<std::optional<QString>> takePhoto(
    PhotoSourceSheet::Source source, ImagePicker* picker, CameraFrames* camera, QString folder)
{
    if (source == PhotoSourceSheet::Source::Gallery) {
        // Covers a null picker as well.
        QPointer<ImagePicker> gallery(picker);
        if (!gallery)
            co_return std::nullopt;
        // Held in a local, so the task lives in the coroutine's frame for as long as it is
        // awaited.
        auto picking = gallery->pickImage();
        co_return co_await picking;
    }
    QPointer<CameraFrames> frames(camera);
    if (!frames || !frames->isAvailable())
        co_return std::nullopt;
    // The first frame is kept by a connection made before the start, so one given at once is
    // seen too; the wait only ends the waiting.
    auto frame = std::make_shared<std::optional<QImage>>();
    QObject::connect(frames.data(), &CameraFrames::frameReady, frames.data(), [frame](const QImage& image) {
        if (!frame->has_value())
            *frame = image;
    });
    frames->start();
    // The wait is skipped if start() already delivered a frame, as waiting for another signal
    // could use up the five seconds. Otherwise the earlier connection is served first, so the
    // frame is stored when the wait ends on the signal.
    if (!frame->has_value() && frames)
        co_await SignalOrTimeout(frames.data(), &CameraFrames::frameReady, std::chrono::seconds(5));
    // The camera object may have been deleted during the wait, which turns the QPointer null. If
    // it is still there it is stopped, after a timeout too.
    if (frames)
        frames->stop();
    // Covers both a wait that ran out and a frame that came without a picture.
    if (!frame->has_value() || (*frame)->isNull())
        co_return std::nullopt;
    // The name is the time in milliseconds, so photos taken at different moments get different
    // files. filePath only joins the parts and creates no folder; if the folder is missing, save
    // fails and the result is empty.
    const QString path = QDir(folder).filePath(
        QStringLiteral("camera-") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".png"));
    if (!(*frame)->save(path, "PNG"))
        co_return std::nullopt;
    co_return path;
}

} // namespace orvella
