/*
 * Shows the product's picture and lets the user replace it from the gallery or the camera. A click
 * or key opens a choice dialog, whose buttons run pick(); that waits for a file path, from the
 * image picker or from capture(), and repaints. The picked file and the stored server picture are
 * kept apart: the picked one is shown first, and removing it brings the stored one back. The
 * dialogs run as coroutines that can outlast the widget, so they check a guarded pointer after
 * each wait before touching members.
 */
#include "products/ui/add_product_picture.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picture_url.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/s.h"
#include "products/ui/add_product_widgets.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::products {

namespace ap = add_product_ui;

namespace {

// Returns null both when there is no camera service and when the service reports no camera, so
// callers need a single check.
CameraFrames* cameraOf(const AppContext& context)
{
    CameraFrames* camera = context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames));
    return camera && camera->isAvailable() ? camera : nullptr;
}

// One choice of the picture dialog: an icon over its name.
QPushButton* choiceButton(const QString& name, ap::Icon icon, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(120, 100);
    auto* column = new QVBoxLayout(button);
    auto* picture = new QLabel(button);
    picture->setPixmap(ap::pixmap(icon, ui::role::kAccent, 34));
    picture->setAlignment(Qt::AlignCenter);
    // The labels cover much of the button, so they let mouse events through; hover and clicks then
    // reach the button itself.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(text, button);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture);
    column->addWidget(label);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; }"
                       "QPushButton:hover { border-color: %3; }")
            .arg(ui::role::kSurface.name(), ui::role::kBorder.name(), ui::role::kAccent.name()));
    return button;
}

// The camera's live picture with Capture and Cancel.
class CaptureView final : public QWidget {
public:
    CaptureView(CameraFrames* camera, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_camera(camera)
    {
        setObjectName(QStringLiteral("pictureCapture"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#pictureCapture { background: white; border-radius: 16px; }"));
        auto* column = ui::column(this, {18, 18, 18, 18});
        m_view = new QLabel(this);
        m_view->setFixedSize(320, 240);
        m_view->setAlignment(Qt::AlignCenter);
        m_view->setStyleSheet(QStringLiteral("background: black; border-radius: 8px;"));
        column->addWidget(m_view);
        auto* buttons = new QHBoxLayout;
        cancel = ap::outlineButton(S::of(this).cancel(), this);
        cancel->setObjectName(QStringLiteral("captureCancel"));
        take = ap::primaryButton(S::of(this).camera(), ap::icon(ap::Icon::Camera, Qt::white), this);
        take->setObjectName(QStringLiteral("captureTake"));
        // There is nothing to capture until a frame has arrived, so the button is enabled by the
        // first one.
        take->setEnabled(false);
        buttons->addWidget(cancel);
        buttons->addWidget(take);
        column->addLayout(buttons);
        // The connection is made before the camera starts, so that the first frame cannot be
        // missed.
        connect(camera, &CameraFrames::frameReady, this, [this](const QImage& frame) {
            // The full frame is kept for saving and only a scaled copy is shown. A 1280 by 720
            // frame appears as 320 by 180 in the 320 by 240 view but is saved at its full size.
            frameShown = frame;
            m_view->setPixmap(QPixmap::fromImage(frame.scaled(m_view->size(), Qt::KeepAspectRatio)));
            take->setEnabled(true);
        });
        camera->start();
    }
    // Deleting the view stops the camera, whichever way the dialog was closed. The guarded pointer
    // covers a camera that was destroyed first.
    ~CaptureView() override
    {
        if (m_camera)
            m_camera->stop();
    }

    QImage frameShown;
    QPushButton* cancel = nullptr;
    QPushButton* take = nullptr;

private:
    QPointer<CameraFrames> m_camera;
    QLabel* m_view = nullptr;
};

} // namespace

AddProductPicture::AddProductPicture(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("productPicture"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the widget be reached with Tab as well as by a click, which the key
    // handler depends on.
    setFocusPolicy(Qt::StrongFocus);
    auto* remove = ap::clearButton(QStringLiteral("pictureRemove"), this);
    remove->move(kSize - remove->width() - 4, 4);
    connect(remove, &QPushButton::clicked, this, &AddProductPicture::removePicked);
    // m_remove must be set before showPicture(), which uses it without a check.
    m_remove = remove;
    showPicture();
}

// Destroying m_captures deletes the temporary folder with the photos in it, so the path of a
// captured picture is valid only as long as this widget lives.
AddProductPicture::~AddProductPicture() = default;

// Sets the picture the server holds for the product; a missing or an empty path means none. A
// picture the user has picked is left alone and stays in front.
void AddProductPicture::setStoredPicture(const std::optional<QString>& path)
{
    m_stored = path && !path->isEmpty() ? path : std::nullopt;
    // The old image is dropped at once, so while the new one loads the placeholder is shown and
    // not the previous product's picture.
    m_storedImage = {};
    if (m_stored) {
        QPointer<AddProductPicture> self(this);
        fetchPicture(threadNetworkManager(), serverPictureUrl(*m_stored, APIConfig::domain()), this,
            [self](const QImage& picture) {
                if (!self)
                    return;
                // Only a repaint is needed here: the tooltip and the remove button depend on the
                // paths, which the arrival of the image does not change.
                self->m_storedImage = picture;
                self->update();
            });
    }
    showPicture();
}

// The test is on the paths, not the images, so a stored picture that is still loading or failed to
// load shows the placeholder instead of the upload tile.
bool AddProductPicture::showsUploadTile() const
{
    return !m_picked && !m_stored;
}

// Only a picked picture can be removed here; the stored one gets no remove button.
bool AddProductPicture::isRemovable() const
{
    return m_picked.has_value();
}

void AddProductPicture::removePicked()
{
    m_picked.reset();
    m_pickedImage = {};
    showPicture();
}

// Brings the button, the tooltip and the painting in line with m_picked and m_stored. Call it
// after changing either of them.
void AddProductPicture::showPicture()
{
    m_remove->setVisible(isRemovable());
    m_remove->raise();
    setToolTip(showsUploadTile() ? S::of(this).upload() : QString());
    update();
}

void AddProductPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (showsUploadTile()) {
        QPen dash(ui::role::kMuted, 1.5, Qt::DashLine, Qt::RoundCap);
        painter.setPen(dash);
        painter.setBrush(ui::role::kSurface);
        painter.drawRoundedRect(box, 12, 12);
        // The 32 pixel icon is centred across and raised, ending 6 pixels below the middle. The
        // text box starts 40 pixels lower, which moves the text's centre down by 20, so it stands
        // beneath the icon.
        painter.drawPixmap(QPointF(box.center().x() - 16, box.center().y() - 26),
            ap::pixmap(ap::Icon::Image, ui::role::kMuted, 32));
        painter.setPen(ui::role::kMuted);
        painter.setFont(widget_colors::font(13, 500));
        painter.drawText(box.adjusted(0, 40, 0, 0), Qt::AlignCenter, S::of(this).upload());
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 12, 12);
    painter.fillPath(clip, ui::role::kSurface);
    // The choice follows m_picked and not the image, so a picked file that cannot be read shows
    // the placeholder and does not fall back to the stored picture.
    const QImage& picture = m_picked ? m_pickedImage : m_storedImage;
    if (!picture.isNull()) {
        // The picture fills the box and the overflow is cut evenly. In a 100 pixel square, a 400
        // by 200 picture becomes 200 by 100 and loses 50 pixels on each side.
        const QSizeF scaled = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
        painter.save();
        painter.setClipPath(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        // Restoring removes the clip, so the border drawn last keeps its full width and covers the
        // picture's edge.
        painter.restore();
    } else {
        painter.drawPixmap(QPointF(box.center().x() - 16, box.center().y() - 16),
            ap::pixmap(ap::Icon::Image, ui::role::kBorder, 32));
    }
    painter.setPen(QPen(ui::role::kBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

void AddProductPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the widget before the release does not open the dialog.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        uploadImageDialog();
}

void AddProductPicture::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        uploadImageDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Shows the choice dialog and waits until it closes. m_open stays set all that time, so further
// clicks or keys do not open a second dialog.
QCoro::Task<void> AddProductPicture::uploadImageDialog()
{
    if (m_open)
        co_return;
    m_open = true;
    QPointer<AddProductPicture> self(this);
    const S& s = S::of(this);
    QPointer<OverlayDialog> dialog = new OverlayDialog(this, true);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pictureDialog"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#pictureDialog { background: white; border-radius: 16px; }"));
    auto* column = ui::column(content, {20, 12, 12, 22});
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = ap::iconButton(ap::Icon::Close, ui::role::kInk, QString(), content);
    close->setObjectName(QStringLiteral("pictureDialogClose"));
    top->addWidget(close);
    column->addLayout(top);
    auto* title = new QLabel(s.choose(), content);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(widget_colors::font(17, 600));
    column->addWidget(title);
    auto* choices = ui::row(nullptr, {8, 12, 8, 0}, 16);
    auto* gallery = choiceButton(QStringLiteral("pictureGallery"), ap::Icon::Gallery, s.gallery(), content);
    choices->addWidget(gallery);
    connect(gallery, &QPushButton::clicked, this, [this, dialog] { pick(dialog, Source::Gallery); });
    // The camera choice is offered only if a camera is available when the dialog opens.
    if (cameraOf(m_context)) {
        auto* camera = choiceButton(QStringLiteral("pictureCamera"), ap::Icon::Camera, s.camera(), content);
        choices->addWidget(camera);
        connect(camera, &QPushButton::clicked, this, [this, dialog] { pick(dialog, Source::Camera); });
    }
    column->addLayout(choices);
    connect(close, &QPushButton::clicked, dialog.data(), [dialog] {
        if (dialog)
            dialog->done();
    });
    dialog->setContent(content);
    dialog->open();
    auto closing = OverlayDialog::result(dialog);
    co_await closing;
    if (self)
        m_open = false;
}

// Gets a path from the chosen source, shows that picture and then closes the choice dialog, which
// stays open behind the source until then. A missing image picker counts as a cancelled choice.
QCoro::Task<void> AddProductPicture::pick(QPointer<OverlayDialog> dialog, Source source)
{
    QPointer<AddProductPicture> self(this);
    std::optional<QString> picked;
    if (source == Source::Gallery) {
        QPointer<ImagePicker> picker(m_context.service<ImagePicker>(QString::fromLatin1(channels::imagePicker)));
        if (picker) {
            auto picking = picker->pickImage();
            picked = co_await picking;
        }
    } else {
        auto capturing = capture();
        picked = co_await capturing;
    }
    if (!self)
        co_return;
    // The choice replaces an earlier pick, a cancelled one too.
    m_picked = picked;
    m_pickedImage = picked ? QImage(*picked) : QImage();
    showPicture();
    // The short delay leaves the new picture time to be painted before the dialog goes. The user
    // may have closed the dialog by then, so the pointer is checked again.
    QTimer::singleShot(100, this, [dialog] {
        if (dialog)
            dialog->done();
    });
}

// Takes one photo and returns the path of the saved file, or nothing when there is no camera, the
// user cancels or the file cannot be written.
QCoro::Task<std::optional<QString>> AddProductPicture::capture()
{
    CameraFrames* camera = cameraOf(m_context);
    if (!camera)
        co_return std::nullopt;
    QPointer<AddProductPicture> self(this);
    QPointer<OverlayDialog> dialog = new OverlayDialog(this, true);
    auto* view = new CaptureView(camera);
    connect(view->cancel, &QPushButton::clicked, dialog.data(), [dialog] {
        if (dialog)
            dialog->done();
    });
    connect(view->take, &QPushButton::clicked, dialog.data(), [dialog, view] {
        if (dialog && !view->frameShown.isNull())
            dialog->done(view->frameShown);
    });
    dialog->setContent(view);
    dialog->open();
    auto capturing = OverlayDialog::result(dialog);
    const QVariant result = co_await capturing;
    // Cancel closes the dialog without an image, so the type of the result tells a photo from a
    // cancelled capture.
    if (!self || result.typeId() != QMetaType::QImage)
        co_return std::nullopt;
    // The folder is made at the first capture and used again for later ones.
    if (!m_captures)
        m_captures = std::make_unique<QTemporaryDir>();
    if (!m_captures->isValid())
        co_return std::nullopt;
    // The time in milliseconds gives each photo its own name, so a new capture does not overwrite
    // the file of an earlier one.
    const QString path = QDir(m_captures->path())
                             .filePath(QStringLiteral("product-%1.jpg").arg(QDateTime::currentMSecsSinceEpoch()));
    if (!result.value<QImage>().save(path, "JPG", 90))
        co_return std::nullopt;
    co_return path;
}

} // namespace orvella::products
