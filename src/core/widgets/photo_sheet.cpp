#include "core/widgets/photo_sheet.h"

#include "core/widgets/overlay_dialog.h"
#include "core/widgets/widget_resources.h"
#include "l10n/follow_language.h"
#include "l10n/s.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

QToolButton* option(const QString& objectName, const QString& icon, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(QIcon(widget_resources::path(icon + QStringLiteral(".svg"))));
    button->setIconSize(QSize(30, 30));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(96, 92);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: #EEF3F6; border: 1px solid #E2E8F0;"
                       " border-radius: 14px; padding: 10px; color: #243642; font-weight: 600; }"
                       "QToolButton:focus, QToolButton:hover { border-color: #0077A3; }"));
    return button;
}

} // namespace

PhotoSheet::PhotoSheet(QWidget* parent)
    : PhotoSheet(QStringLiteral("Choose Photo"), parent)
{
}

PhotoSheet::PhotoSheet(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    const S& s = S::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 14, 24, 28);
    column->setSpacing(14);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: #CBD5DC; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    QFont titleFont;
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Bold);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("photoSheetTitle"));
    heading->setFont(titleFont);
    heading->setStyleSheet(QStringLiteral("color: #1A2A31; background: transparent;"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* gallery = option(QStringLiteral("photoGallery"), QStringLiteral("gallery"), s.gallery(), this);
    row->addWidget(gallery);
    row->addStretch(1);
    auto* camera = option(QStringLiteral("photoCamera"), QStringLiteral("camera"), s.camera(), this);
    row->addWidget(camera);
    l10n::bindText(gallery, &S::gallery);
    l10n::bindText(camera, &S::camera);
    row->addStretch(1);
    column->addLayout(row);
    connect(gallery, &QToolButton::clicked, this, [this] { Q_EMIT chosen(Source::Gallery); });
    connect(camera, &QToolButton::clicked, this, [this] { Q_EMIT chosen(Source::Camera); });
}

QSize PhotoSheet::sizeHint() const
{
    return { 480, layout()->sizeHint().height() };
}

void PhotoSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(12, 0, -12, 12);
    path.addRoundedRect(box, 20, 20);
    painter.fillPath(path, Qt::white);
}

QCoro::Task<std::optional<PhotoSheet::Source>> PhotoSheet::choose(QWidget* context)
{
    return choose(context, QStringLiteral("Choose Photo"));
}

QCoro::Task<std::optional<PhotoSheet::Source>> PhotoSheet::choose(QWidget* context, QString title)
{
    if (!context)
        co_return std::nullopt;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, true, OverlayDialog::Placement::Bottom));
    auto* sheet = new PhotoSheet(title);
    QObject::connect(sheet, &PhotoSheet::chosen, dialog,
        [d = dialog.data()](PhotoSheet::Source source) { d->done(int(source)); });
    dialog->setContent(sheet);
    dialog->open();
    const QVariant result = co_await OverlayDialog::result(dialog);
    if (!result.isValid())
        co_return std::nullopt;
    co_return PhotoSheet::Source(result.toInt());
}

} // namespace orvella
