/*
 * Shows a small panel with two picture sources and a cancel button over a blurred still of the
 * window. The panel itself just emits signals; the static open() creates the overlay, puts the
 * still and the panel into it and turns those signals into the callback and the closing. The still
 * is taken once per opening, so later changes of the page do not show in it.
 */
#include "sales/ui/image_source_dialog.h"

#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "sales/ui/widgets/sales_style.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

QToolButton* sourceButton(const QString& name, ss::Icon glyph, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(ss::icon(glyph, ui::role::kAccent, 36));
    button->setIconSize(QSize(36, 36));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(120, 90);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 12px; background: white;"
                       " color: %2; font-size: 13px; padding: 8px; }"
                       "QToolButton:hover { background: %3; }")
            .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kSurface.name()));
    return button;
}

// The window as it looks now, softened as by a blur of about 5 pixels: scaled down and back up
// smoothly, twice.
QPixmap blurredWindow(QWidget* window)
{
    // The grab is in device pixels, so the sizes below are too. At a ratio of 2, an 800 by 600
    // window gives 1600 by 1200.
    const QPixmap shot = window->grab();
    QImage image = shot.toImage();
    const QSize full = image.size();
    for (int pass = 0; pass < 2; ++pass) {
        // Shrinking to a sixth averages neighbouring pixels, and enlarging smoothly spreads them
        // again: 1200 by 900 goes to 200 by 150 and back. Returning to the full size in each pass
        // keeps the result aligned with the window.
        image = image.scaled(full / 6, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Black at alpha 50 of 255 darkens the still by about a fifth. The painter has to end before
    // the image is converted.
    QPainter dim(&image);
    dim.fillRect(image.rect(), QColor(0, 0, 0, 50));
    dim.end();
    QPixmap out = QPixmap::fromImage(image);
    // With the window's own ratio, the 1600 by 1200 pixels are shown as 800 by 600 and cover the
    // window exactly.
    out.setDevicePixelRatio(shot.devicePixelRatio());
    return out;
}

} // namespace

ImageSourceDialog::ImageSourceDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("imageSourceDialog"));
    const S& s = S::of(this);
    auto* column = ui::column(this, {24, 22, 24, 16}, 16);
    auto* title = ui::sheetTitle(s.uploadImage(), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* row = ui::row(nullptr, 14);
    auto* gallery = sourceButton(QStringLiteral("imageSourceGallery"), ss::Icon::Gallery, s.useGallery(), this);
    auto* camera = sourceButton(QStringLiteral("imageSourceCamera"), ss::Icon::Camera, s.openCamera(), this);
    row->addWidget(gallery);
    row->addWidget(camera);
    column->addLayout(row);
    auto* cancel = new QPushButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("imageSourceCancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: 14px; font-weight: 600; border: none; }")
                              .arg(ss::kDanger.name()));
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    // The source travels through the signal as an int, and open() casts it back to Source.
    connect(gallery, &QToolButton::clicked, this, [this] { emit sourceChosen(int(Source::Gallery)); });
    connect(camera, &QToolButton::clicked, this, [this] { emit sourceChosen(int(Source::Camera)); });
    connect(cancel, &QPushButton::clicked, this, &ImageSourceDialog::cancelled);
}

// expandedTo() takes the larger value per side, so the width is at least 340 while the height
// stays as the layout asks.
QSize ImageSourceDialog::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(340, 0));
}

void ImageSourceDialog::paintEvent(QPaintEvent*)
{
    ui::paintRoundedFace(this, 18, Qt::white);
}

void ImageSourceDialog::open(QWidget* context, std::function<void(Source)> onSource)
{
    // The guarded pointer turns null when the overlay is deleted, which the closing lambdas check
    // before they use it.
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, false));
    // The page behind is blurred, not only dimmed.
    if (QWidget* window = context ? context->window() : nullptr) {
        // Grabbed before the dialog opens, so the still shows the page without the dialog. lower()
        // keeps it beneath the panel. Without a context there is no window to grab and the
        // backdrop is left out.
        auto* backdrop = new QLabel(dialog);
        backdrop->setObjectName(QStringLiteral("imageSourceBackdrop"));
        backdrop->setPixmap(blurredWindow(window));
        backdrop->setGeometry(window->rect());
        backdrop->lower();
    }
    auto* content = new ImageSourceDialog;
    dialog->setContent(content);
    connect(content, &ImageSourceDialog::cancelled, dialog, [dialog] {
        if (dialog)
            dialog->done();
    });
    // The callback runs before the timer starts, so the delay counts from its return. An empty
    // callback is allowed; the dialog then just closes.
    connect(content, &ImageSourceDialog::sourceChosen, dialog, [dialog, content, onSource](int source) {
        content->setEnabled(false); // one choice per opening
        if (onSource)
            onSource(Source(source));
        QTimer::singleShot(100, dialog, [dialog] {
            if (dialog)
                dialog->done();
        });
    });
    dialog->open();
}

} // namespace orvella::sales
