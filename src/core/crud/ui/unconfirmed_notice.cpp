/*
 * Keeps a warning sentence on a page, found again by object name instead of through a stored
 * pointer. Showing a text first looks for a standing notice and rewrites it; failing that, it
 * builds one in the page's slot, its layout or floating over it. Dismissing clears the object name
 * before hiding, so lookups miss the notice while it still waits for deletion.
 */
#include "core/crud/ui/unconfirmed_notice.h"

#include "core/ui/layout_kit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace orvella::crud {

namespace {

// Also written out as the id selector in the style sheet below, so the two must change together.
const QString kNoticeName = QStringLiteral("unconfirmedWriteNotice");
const QString kSlotName = QStringLiteral("unconfirmedWriteSlot");

} // namespace

UnconfirmedNotice::UnconfirmedNotice(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(kNoticeName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#unconfirmedWriteNotice { background: #FFF7E6; border: 1px solid #F59E0B;"
                       " border-radius: 8px; }"
                       "#unconfirmedWriteText { color: #7C2D12; font-size: 13px; font-weight: 600; }"
                       "#unconfirmedWriteDismiss { background: white; color: #7C2D12;"
                       " border: 1px solid #F59E0B; border-radius: 6px; padding: 4px 12px; }"));
    auto* row = ui::row(this, {12, 8, 8, 8}, 10);
    auto* mark = new QLabel(QStringLiteral("⚠"), this);
    mark->setStyleSheet(QStringLiteral("color: #B45309; font-size: 16px;"));
    mark->setAlignment(Qt::AlignTop);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("unconfirmedWriteText"));
    // Markup characters in the sentence appear as typed instead of being rendered.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* dismiss = new QPushButton(QStringLiteral("OK"), this);
    dismiss->setObjectName(QStringLiteral("unconfirmedWriteDismiss"));
    dismiss->setCursor(Qt::PointingHandCursor);
    dismiss->setToolTip(QStringLiteral("I have checked: put this notice away"));
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    row->addWidget(dismiss, 0, Qt::AlignTop);
    connect(dismiss, &QPushButton::clicked, this, &UnconfirmedNotice::dismiss);
}

UnconfirmedNotice* UnconfirmedNotice::on(QWidget* page)
{
    if (!page)
        return nullptr;
    // isHidden() rather than isVisible(): a notice on a page that is itself not on screen still
    // counts as standing.
    auto* notice = page->findChild<UnconfirmedNotice*>(kNoticeName);
    return notice && !notice->isHidden() ? notice : nullptr;
}

UnconfirmedNotice* UnconfirmedNotice::show(QWidget* page, const QString& text)
{
    if (!page)
        return nullptr;
    UnconfirmedNotice* notice = on(page);
    if (!notice) {
        QWidget* slot = page->findChild<QWidget*>(kSlotName);
        auto* slotLayout = slot ? qobject_cast<QBoxLayout*>(slot->layout()) : nullptr;
        auto* pageLayout = qobject_cast<QBoxLayout*>(page->layout());
        // A slot whose layout is not a box layout is passed over, and the page's own layout is
        // tried next.
        if (slotLayout) {
            notice = new UnconfirmedNotice(slot);
            slotLayout->addWidget(notice);
            slot->show();
        } else if (pageLayout) {
            notice = new UnconfirmedNotice(page);
            pageLayout->insertWidget(0, notice);
        } else {
            notice = new UnconfirmedNotice(page);
            // With no box layout to place it, the notice watches the page's resizes and sets its
            // own geometry.
            notice->m_floating = true;
            page->installEventFilter(notice);
        }
    }
    notice->setText(text);
    // Qualified because the static show(page, text) hides the inherited show().
    notice->QWidget::show();
    if (notice->m_floating) {
        // Runs after setText(), since the height depends on how the new sentence wraps.
        notice->followTopEdge();
        notice->raise();
    }
    // A page that scrolls brings the sentence into view once it is laid out, with room for
    // what follows it (the point of sale's Pay).
    QTimer::singleShot(0, notice, [shown = QPointer<UnconfirmedNotice>(notice)] {
        if (!shown)
            return;
        // Climbs through all ancestors, so nested scroll areas each bring the notice into view.
        for (QWidget* w = shown->parentWidget(); w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(shown, 0, 56); // with the button under it
        }
    });
    return notice;
}

QString UnconfirmedNotice::text() const
{
    return m_text->text();
}

void UnconfirmedNotice::setText(const QString& text)
{
    m_text->setText(text);
}

void UnconfirmedNotice::dismiss()
{
    // Hidden at once, so that the page reads as settled; gone on the next turn.
    setObjectName(QString());
    hide();
    // A slot that holds nothing else takes no room.
    if (QWidget* slot = parentWidget(); slot && slot->objectName() == kSlotName) {
        // The name cleared above keeps this notice out of the search, so an empty result means no
        // other notice stands in the slot.
        const auto held = slot->findChildren<UnconfirmedNotice*>(kNoticeName, Qt::FindDirectChildrenOnly);
        if (held.isEmpty())
            slot->hide();
    }
    // Deletion waits because this may be running inside the clicked signal of the notice's own
    // button.
    deleteLater();
}

// Leaves 12 pixels on the left, top and right: a page 400 wide gives a notice 376 wide. The size
// hint supplies the height when the layout gives none for that width.
void UnconfirmedNotice::followTopEdge()
{
    if (QWidget* page = parentWidget()) {
        const int width = std::max(0, page->width() - 24);
        setGeometry(12, 12, width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    }
}

bool UnconfirmedNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (m_floating && watched == parentWidget() && event->type() == QEvent::Resize)
        followTopEdge();
    // The event is passed on, so the page still handles its own resize.
    return QFrame::eventFilter(watched, event);
}

} // namespace orvella::crud
