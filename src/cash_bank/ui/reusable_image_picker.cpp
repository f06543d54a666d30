/*
 * Shows one picked file or one stored server path as a thumbnail, and lets the user replace or
 * drop it. The held file and path are the single state: the constructor, update, a finished pick
 * and removeImage set them and then call refresh, which redraws from them alone. A pick runs as a
 * coroutine through the source sheet and then takePhoto, and the form hears of it last. Only user
 * actions reach the callbacks; update stays silent.
 */
#include "cash_bank/ui/reusable_image_picker.h"

#include "cash_bank/ui/money_ui.h"
#include "core/net/api_config.h"
#include "core/net/request_timeouts.h"
#include "core/platform/camera_frames.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/photo_source_sheet.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::cash_bank {

ReusableImagePicker::ReusableImagePicker(std::optional<QString> selectedImage,
    std::optional<QString> existingImageUrl, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_file(std::move(selectedImage))
    , m_path(std::move(existingImageUrl))
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("reusableImagePicker"));
    const S& s = S::of(this);
    auto* column = orvella::ui::column(this, {0, 0, 0, 0});
    column->addWidget(ui::plainLabel(s.addImage(), this, QStringLiteral("font-weight: 600;")));
    auto* row = orvella::ui::row(nullptr, 10);
    m_thumbBox = new QWidget(this);
    m_thumbBox->setFixedSize(90, 90);
    m_thumbnail = new QLabel(m_thumbBox);
    m_thumbnail->setObjectName(QStringLiteral("attachmentThumbnail"));
    m_thumbnail->setGeometry(0, 0, 90, 90);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setStyleSheet(QStringLiteral("border-radius: 10px; background: #EEF2F6;"));
    auto* remove = new QToolButton(m_thumbBox);
    remove->setObjectName(QStringLiteral("attachmentRemove"));
    remove->setText(QStringLiteral("✕"));
    // Puts the button's right edge 4 px inside the tile: 90 - 4 - 22 = 64, and 64 + 22 = 86.
    remove->setGeometry(90 - 4 - 22, 4, 22, 22);
    remove->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 11px; }"));
    connect(remove, &QToolButton::clicked, this, &ReusableImagePicker::removeImage);
    row->addWidget(m_thumbBox);
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("attachmentAdd"));
    m_add->setFixedSize(90, 90);
    m_add->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_add->setStyleSheet(
        QStringLiteral("QToolButton { border: 1.5px solid %1; border-radius: 10px; background: white; }")
            .arg(orvella::ui::role::kBorder.name()));
    // The returned task is dropped here; the coroutine carries on by itself and guards its own
    // lifetime.
    connect(m_add, &QToolButton::clicked, this, [this] { showImageSourceDialog(); });
    row->addWidget(m_add);
    row->addStretch(1);
    column->addLayout(row);
    // Needs the thumbnail box and the add button, so it runs after both are built.
    refresh();
}

// Defined here, where QTemporaryDir is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type.
ReusableImagePicker::~ReusableImagePicker() = default;

void ReusableImagePicker::update(
    const std::optional<QString>& selectedImage, const std::optional<QString>& existingImageUrl)
{
    // Measured against what the picker shows, not what it was last given: a form that drops
    // a picked file (its reset) must not leave the thumbnail of a picture it no longer sends.
    if (selectedImage == m_file && existingImageUrl == m_path)
        return;
    m_file = selectedImage;
    m_path = existingImageUrl;
    refresh();
}

bool ReusableImagePicker::hasImage() const
{
    // An empty stored path counts as no picture, while a held file counts whatever its text.
    return m_file || (m_path && !m_path->isEmpty());
}

void ReusableImagePicker::refresh()
{
    const bool present = hasImage();
    m_thumbBox->setVisible(present);
    m_add->setText(present ? S::of(this).addImage() : QStringLiteral("+"));
    m_add->setStyleSheet(m_add->styleSheet() + (present ? QStringLiteral("QToolButton { font-size: 10px; }")
                                                        : QStringLiteral("QToolButton { font-size: 20px; }")));
    // The old thumbnail content may stay, since its box is hidden.
    if (!present)
        return;
    // A picked file wins over a stored path when both are held, and no request is sent.
    if (m_file) {
        QPixmap picture(*m_file);
        // Expanding fills the square on both sides: a 300 x 200 picture becomes 135 x 90, and the
        // centred label shows its middle.
        m_thumbnail->setPixmap(picture.isNull() ? QPixmap() : picture.scaled(90, 90, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        if (picture.isNull())
            m_thumbnail->setText(QStringLiteral("⚠"));
        return;
    }
    // A stored picture: from the server's root address, without the session's token.
    m_thumbnail->setText(QStringLiteral("…"));
    // One manager for each load, owned by the picker so that it goes with it, or else released
    // once the reply finishes.
    auto* network = new QNetworkAccessManager(this);
    QNetworkRequest request(QUrl(APIConfig::domain() + *m_path));
    // A stalled transfer is aborted after this time and ends in the handler below as an error, so
    // the cross replaces the dots.
    request.setTransferTimeout(int(requestTimeouts().read.count()));
    QNetworkReply* reply = network->get(request);
    QPointer<QLabel> thumb(m_thumbnail);
    connect(reply, &QNetworkReply::finished, this, [reply, network, thumb] {
        QPixmap picture;
        // A failed request and bytes that are no image both leave the picture null and share one
        // branch.
        if (reply->error() == QNetworkReply::NoError)
            picture.loadFromData(reply->readAll());
        if (thumb) {
            if (picture.isNull()) {
                thumb->setPixmap(QPixmap());
                thumb->setText(QStringLiteral("✖"));
                thumb->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 22px; border-radius: 10px; background: #EEF2F6;"));
            } else {
                thumb->setPixmap(picture.scaled(90, 90, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            }
        }
        // Deferred, because the reply is still emitting the signal that runs this handler.
        reply->deleteLater();
        network->deleteLater();
    });
}

QCoro::Task<void> ReusableImagePicker::showImageSourceDialog()
{
    // A second tap while a pick is under way does nothing; the flag spans both the sheet and the
    // taking of the photo.
    if (m_picking)
        co_return;
    m_picking = true;
    // The picker may be destroyed during either wait, so members are touched after a co_await only
    // once this pointer has been tested.
    QPointer<ReusableImagePicker> self(this);
    const S& s = S::of(this);
    PhotoSourceTexts texts;
    texts.title = s.uploadImage();
    texts.camera = s.openCamera();
    texts.gallery = s.useGallery();
    auto choosing = PhotoSourceSheet::choose(this, texts);
    const auto source = co_await choosing;
    if (!self)
        co_return;
    if (!source) {
        // Closing the sheet without a choice must release the flag, or the add button would stay
        // dead.
        m_picking = false;
        co_return;
    }
    AppContext* context = AppContext::of(this);
    // Made at the first pick and reused by later ones; the directory and its contents are deleted
    // with the picker.
    if (!m_folder)
        m_folder = std::make_unique<QTemporaryDir>();
    auto taking = takePhoto(*source,
        context ? context->service<ImagePicker>(QString::fromLatin1(channels::imagePicker)) : nullptr,
        context ? context->service<CameraFrames>(QString::fromLatin1(channels::cameraFrames)) : nullptr,
        m_folder->path());
    const std::optional<QString> picked = co_await taking;
    if (!self)
        co_return;
    // Released before the result is looked at, so a pick that gave no file also allows another try
    // and keeps the present picture.
    m_picking = false;
    if (!picked)
        co_return;
    m_file = picked;
    // The new file replaces the stored picture, so the picker never holds both after a pick.
    m_path.reset();
    refresh();
    // Told after the state is set: a form that answers by calling update with this same file and
    // no path returns early there.
    if (m_callbacks.onImageSelected)
        m_callbacks.onImageSelected(m_file);
}

void ReusableImagePicker::removeImage()
{
    m_file.reset();
    m_path.reset();
    refresh();
    // The form gets two calls in this order: an empty selection, then the removal.
    if (m_callbacks.onImageSelected)
        m_callbacks.onImageSelected(std::nullopt);
    if (m_callbacks.onImageRemoved)
        m_callbacks.onImageRemoved();
}

} // namespace orvella::cash_bank
