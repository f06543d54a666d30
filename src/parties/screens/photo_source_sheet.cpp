/*
 * Lets the user pick where a photo comes from and returns the choice from a coroutine. The static
 * choose opens the widget in an OverlayDialog placed at the bottom; a click on a source button
 * emits chosen with the enum as an int, which ends the dialog, and choose converts it back to a
 * Source. The widget paints its own rounded panel, so its margins and paintEvent have to agree.
 */
#include "parties/screens/photo_source_sheet.h"

#include "core/widgets/overlay_dialog.h"
#include "l10n/s.h"
#include "parties/screens/party_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::parties {

namespace ps = party_style;

PhotoSourceSheet::PhotoSourceSheet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoSourceSheet"));
    // Leaves the strip around the painted panel see-through; paintEvent fills just the rounded
    // shape.
    setAttribute(Qt::WA_TranslucentBackground);
    const S& s = S::of(this);
    auto* column = new QVBoxLayout(this);
    // Counted from the widget's edge, not the panel's. The panel is inset by 12 at the sides and
    // 16 at the bottom, so the content keeps 28 - 12 = 16 beside it and 30 - 16 = 14 below,
    // matching the 14 above.
    column->setContentsMargins(28, 14, 28, 30);
    column->setSpacing(16);
    auto* handle = new QWidget(this);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: #CBD5DC; border-radius: 2px;"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("Select Profile Photo"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(ps::kInk.name()));
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addStretch(1);
    // Capturing row by reference is fine because the lambda runs only inside this constructor. The
    // click handler outlives it and therefore copies source.
    const auto choice = [this, &row](const QString& name, ps::Icon glyph, const QString& text, Source source) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(ps::icon(glyph, ps::kAccent));
        button->setIconSize(QSize(30, 30));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(104, 92);
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 14px;"
                                             " padding: 10px; color: %3; font-weight: 600; }"
                                             "QToolButton:hover, QToolButton:focus { border-color: %3; }")
                                  .arg(ps::kSurface.name(), ps::kBorder.name(), ps::kAccent.name()));
        connect(button, &QToolButton::clicked, this, [this, source] { Q_EMIT chosen(int(source)); });
        row->addWidget(button);
    };
    choice(QStringLiteral("photoCamera"), ps::Icon::Camera, s.camera(), Source::Camera);
    choice(QStringLiteral("photoGallery"), ps::Icon::Gallery, s.gallery(), Source::Gallery);
    row->addStretch(1);
    column->addLayout(row);
}

// A fixed preferred width with the height taken from the layout, so longer or larger texts make
// the sheet taller instead of being cut.
QSize PhotoSourceSheet::sizeHint() const
{
    return {460, layout()->sizeHint().height()};
}

void PhotoSourceSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // For a widget of 460 x 200 the panel covers x from 12 to 448 and y from 0 to 184.
    path.addRoundedRect(QRectF(rect()).adjusted(12, 0, -12, 16), 22, 22);
    painter.fillPath(path, Qt::white);
}

QCoro::Task<std::optional<PhotoSourceSheet::Source>> PhotoSourceSheet::choose(QWidget* context)
{
    if (!context)
        co_return std::nullopt;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, true, OverlayDialog::Placement::Bottom));
    auto* sheet = new PhotoSourceSheet;
    connect(sheet, &PhotoSourceSheet::chosen, dialog, [target = dialog.data()](int source) { target->done(source); });
    dialog->setContent(sheet);
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // Tests validity and not the number: Camera is 0, so a check for a non-zero answer would take
    // it for a closed sheet.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return Source(answer.toInt());
}

} // namespace orvella::parties
