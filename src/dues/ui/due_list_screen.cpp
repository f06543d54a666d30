/*
 * Shows the parties that owe something as painted cards and opens the collection screen for the
 * one picked. A change in a watched provider leads to showState, which copies the party list into
 * m_parties, picks those with a due and gives the model pointers into that copy; the delegate then
 * paints each row purely from the model's roles. Because the model owns no parties, it has to be
 * emptied before m_parties is replaced. Clicks and the Return key both end in openCollection.
 */
#include "dues/ui/due_list_screen.h"

#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/user_permission_notifier.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/picture_url.h"
#include "dues/logic/due_rules.h"
#include "dues/ui/due_collection_screen.h"
#include "dues/ui/due_style.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace orvella::dues {

namespace st = due_style;

namespace {

// The values are used as indexes into m_area, so they must keep the order in which the constructor
// adds the pages: loading first as 0, the list view last as 4.
enum AreaPage { Loading, Failed, Empty, Denied, List };

constexpr int kRowHeight = 76;
constexpr int kAvatar = 40;

// Paints one party as a card: the picture or initials, the name over the type, the due over
// "Due", and a forward arrow.
class DueCardDelegate final : public QStyledItemDelegate {
public:
    // The view is the parent and so deletes the delegate, which keeps the plain m_view pointer
    // valid for as long as the delegate lives.
    DueCardDelegate(PictureCache* pictures, QListView* view)
        : QStyledItemDelegate(view)
        , m_pictures(pictures)
        , m_view(view)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return { option.rect.width(), kRowHeight };
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view uses the same painter for the other rows, so the pen, brush, font and render
        // hints set here are put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The inset of 4 above and below turns the row of 76 into a card of 68 and leaves 8 pixels
        // between neighbours, since the view itself adds no spacing.
        const QRectF card = QRectF(option.rect).adjusted(1, 4, -1, -4);
        const bool current = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        painter->setPen(QPen(current ? ui::role::kAccent : ui::role::kBorder, current ? 1.6 : 1.0));
        painter->setBrush(option.state & QStyle::State_MouseOver ? ui::role::kSurface : QColor(Qt::white));
        painter->drawRoundedRect(card, 12, 12);

        const QRectF avatar(card.left() + 14, card.center().y() - kAvatar / 2.0, kAvatar, kAvatar);
        paintAvatar(painter, avatar, index);

        const qreal left = avatar.right() + 14;
        const qreal right = card.right() - 40;
        const qreal top = card.top() + 12;
        // Two equal text lines share what the 12 pixel margins leave: (68 - 24) / 2 = 22 each.
        const qreal lineHeight = (card.height() - 24) / 2;

        QFont strong = option.font;
        strong.setPixelSize(15);
        strong.setWeight(QFont::DemiBold);
        QFont small = option.font;
        small.setPixelSize(13);

        const QString due = index.data(DueListModel::DueTextRole).toString();
        painter->setFont(strong);
        // The due is measured first because it is never shortened; the name gets the rest and is
        // elided. With left at 68, right at 360 and a due 80 wide, the name has 360 - 80 - 12 - 68
        // = 200 pixels. On a very narrow card qMax keeps that width from going negative.
        const qreal dueWidth = QFontMetricsF(strong).horizontalAdvance(due) + 2;
        painter->setPen(ui::role::kInk);
        painter->drawText(QRectF(right - dueWidth, top, dueWidth, lineHeight), Qt::AlignRight | Qt::AlignVCenter, due);
        const QRectF nameBox(left, top, qMax<qreal>(0, right - dueWidth - 12 - left), lineHeight);
        painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(strong).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameBox.width()));

        painter->setFont(small);
        const QColor typeColor = index.data(DueListModel::TypeColorRole).value<QColor>();
        painter->setPen(typeColor.isValid() ? typeColor : ui::role::kMuted);
        // The 60 pixels held back are the box of the "Due" word drawn at the right of the same
        // line.
        const QRectF typeBox(left, top + lineHeight, qMax<qreal>(0, right - left - 60), lineHeight);
        painter->drawText(typeBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(small).elidedText(index.data(DueListModel::TypeLabelRole).toString(), Qt::ElideRight,
                typeBox.width()));
        painter->setPen(st::kDueOrange);
        painter->drawText(QRectF(right - 60, top + lineHeight, 60, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
            S::of(m_view).due());

        painter->drawPixmap(QPointF(card.right() - 30, card.center().y() - 9),
            st::pixmap(st::Icon::ChevronRight, ui::role::kMuted, 18));
        painter->restore();
    }

private:
    // Draws the picture if the cache can give it now, otherwise the initials. Painting never
    // waits: a picture not yet held is requested, the initials stand in, and its arrival repaints
    // the viewport, which brings the row through here again. A party without a picture and a null
    // image both end at the initials.
    void paintAvatar(QPainter* painter, const QRectF& box, const QModelIndex& index) const
    {
        const QUrl url = index.data(DueListModel::PictureRole).toUrl();
        if (!url.isEmpty()) {
            if (!m_pictures->has(url)) {
                // The callback may run after the list is gone, so it holds a QPointer, which turns
                // null when the view is deleted, instead of the raw pointer.
                QPointer<QListView> view(m_view);
                m_pictures->request(url, m_view, [view](const QImage&) {
                    if (view)
                        view->viewport()->update();
                });
            }
            const QImage picture = m_pictures->known(url);
            if (!picture.isNull()) {
                QPainterPath circle;
                circle.addEllipse(box);
                painter->save();
                painter->setClipPath(circle);
                // The picture is scaled to cover twice the box, so that detail remains on dense
                // displays, and its middle is cut out without distortion. A 200 x 100 picture for
                // the 40 pixel circle becomes 160 x 80, and the source square of 80 starts at x =
                // (160 - 80) / 2 = 40, y = 0.
                const QImage scaled = picture.scaled(box.size().toSize() * 2, Qt::KeepAspectRatioByExpanding,
                    Qt::SmoothTransformation);
                const QRectF source((scaled.width() - box.width() * 2) / 2, (scaled.height() - box.height() * 2) / 2,
                    box.width() * 2, box.height() * 2);
                painter->drawImage(box, scaled, source);
                painter->restore();
                return;
            }
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xFFFEF0F1));
        painter->drawEllipse(box);
        QFont font = painter->font();
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(ui::role::kAccent);
        painter->drawText(box, Qt::AlignCenter, index.data(DueListModel::InitialsRole).toString());
    }

    PictureCache* m_pictures;
    QListView* m_view;
};

} // namespace

DueListModel::DueListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

// Replaces all rows at once through a model reset, which also makes an attached view forget its
// current row; the caller restores it. The pointers must stay valid until the next call.
void DueListModel::setParties(QList<const parties::Party*> parties, QString currency, QStringList typeLabels)
{
    beginResetModel();
    m_parties = std::move(parties);
    m_currency = std::move(currency);
    m_labels = std::move(typeLabels);
    endResetModel();
}

// Gives null for a row outside the list, including the -1 of an invalid index. Both data() and
// openCollection rely on this instead of checking the range themselves.
const parties::Party* DueListModel::partyAt(int row) const
{
    return row >= 0 && row < m_parties.size() ? m_parties.at(row) : nullptr;
}

int DueListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no child rows, so a valid parent must report 0.
    return parent.isValid() ? 0 : int(m_parties.size());
}

QVariant DueListModel::data(const QModelIndex& index, int role) const
{
    const parties::Party* party = partyAt(index.row());
    if (!party)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return party->name.value_or(QString());
    case Qt::AccessibleTextRole:
        // A screen reader takes the row from this role, so it carries the amount as well as the
        // name; the display role alone would leave the due unsaid.
        return party->name.value_or(QString()) + u' ' + dueListAmount(m_currency, *party);
    case DueTextRole:
        return dueListAmount(m_currency, *party);
    case TypeLabelRole: {
        // value() gives an empty string for a position the list lacks, where at() would require it
        // to exist. The positions must match the order in which showState passes the labels.
        const PartyTypeLabels labels { m_labels.value(0), m_labels.value(1), m_labels.value(2), m_labels.value(3) };
        return dueListTypeLabel(labels, party->type);
    }
    case TypeColorRole: {
        const std::optional<QColor> colour = dueListTypeColor(party->type);
        // A type without a colour yields an invalid QColor, which the delegate recognises with
        // isValid() and replaces with the muted role.
        return colour ? QVariant(*colour) : QVariant(QColor());
    }
    case PictureRole:
        // A missing image and an empty image string both become an empty URL, the delegate's sign
        // to request nothing and draw initials.
        return party->image && !party->image->isEmpty() ? serverPictureUrl(*party->image, APIConfig::domain()) : QUrl();
    case InitialsRole: {
        const QString name = party->name.value_or(QString());
        // A party with no name, or an empty one, is given the initials of "n/a" so that its circle
        // is not made from an empty string.
        return CircleAvatarWidget::initials(name.isEmpty() ? QStringLiteral("n/a") : name);
    }
    default:
        return {};
    }
}

// Builds every page of the stack first, then registers the watches and shows the first state. That
// order matters because showState uses m_view and m_model without checking them for null.
DueCalculationContactScreen::DueCalculationContactScreen(AppContext& context, QWidget* parent)
    : ContextScreen(context, parent)
    , m_pictures(new PictureCache(this))
{
    setObjectName(QStringLiteral("dueListScreen"));
    const S& s = S::of(this);
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);
    column->addWidget(st::text(s.dueList(), 20, 700, ui::role::kInk, body, QStringLiteral("dueListTitle")));

    m_area = new QStackedWidget(body);
    m_area->setObjectName(QStringLiteral("dueListArea"));
    m_frame = new ListPageFrame(m_container, this, m_area, [this] { showState(); });
    QWidget* loading = ui::loadingPage(QStringLiteral("dueListLoading"), m_area);
    m_area->addWidget(loading);
    m_frame->setLoadingPage(loading);

    auto* failed = new QWidget(m_area);
    failed->setObjectName(QStringLiteral("dueListError"));
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    QLabel* errorText = ui::centredMessage(QStringLiteral("dueListErrorText"), failed);
    failedColumn->addWidget(errorText);
    auto* retry = st::secondaryButton(QStringLiteral("Retry"), failed);
    retry->setObjectName(QStringLiteral("dueListRetry"));
    m_frame->setErrorPage(failed, retry, errorText);
    m_frame->setRetry([this] {
        // Whichever read failed is read again.
        if (m_container.read(parties::partiesProvider).hasError())
            m_container.refresh(parties::partiesProvider);
        // This is a separate test and not an else, so when both reads have failed one press of
        // Retry starts both again.
        if (m_container.read(businessInfoProvider).hasError())
            m_container.refresh(businessInfoProvider);
    });
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    m_area->addWidget(failed);

    auto* empty
        = st::text(s.noDataAvailabe(), 16, 700, ui::role::kInk, m_area, QStringLiteral("dueListEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    m_area->addWidget(empty);

    auto* denied = new PermitDenyWidget(m_area);
    denied->setObjectName(QStringLiteral("dueListDenied"));
    m_area->addWidget(denied);

    m_view = new QListView(m_area);
    m_view->setObjectName(QStringLiteral("dueListView"));
    m_model = new DueListModel(m_view);
    m_view->setModel(m_model);
    // setItemDelegate does not take ownership; the delegate is freed through the view passed to
    // its constructor, as the model is through its parent.
    m_view->setItemDelegate(new DueCardDelegate(m_pictures, m_view));
    // Lets the view measure one row and reuse the result, which holds because sizeHint gives every
    // row the same height.
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setMouseTracking(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setStyleSheet(QStringLiteral("QListView { background: transparent; outline: none; }"));
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setCursor(Qt::PointingHandCursor);
    // A click opens the card; Return (or Enter) opens the current one.
    connect(m_view, &QListView::clicked, this, [this](const QModelIndex& index) { openCollection(index.row()); });
    // The filter sits on the view and not on its viewport, since the view is what has the keyboard
    // focus and receives the key presses.
    m_view->installEventFilter(this);
    m_area->addWidget(m_view);
    column->addWidget(m_area, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    m_frame->watch(parties::partiesProvider);
    m_frame->watch(businessInfoProvider);
    // The rights follow the business record, and may be told after it.
    m_frame->watch(userPermissionProvider);
    showState();
}

DueCalculationContactScreen::~DueCalculationContactScreen() = default;

// Chooses the page from the current reads, and the order of the tests decides which one wins. An
// unreadable party list comes first, then an empty result, which does not wait for the business
// record, then the business record, and last the permission. Only when all pass does the model
// receive rows; on the other paths past the first read it stays empty.
void DueCalculationContactScreen::showState()
{
    const auto parties = m_container.read(parties::partiesProvider);
    // A list that failed to read again is not shown as current: its error stands in its place.
    if (!m_frame->showRead(parties))
        return;
    // The provider keeps the list it shows; the model points into this copy.
    const int current = m_view->currentIndex().row();
    // The model is emptied before the assignment below, which could free the parties its pointers
    // refer to, and after the current row was read, because the reset clears it.
    m_model->setParties({}, QString(), {});
    // QList shares its storage on copying, so this is cheap and still keeps these parties alive
    // when the provider moves to a new list. m_parties must not be altered while the model holds
    // rows.
    m_parties = *parties.value();
    const QList<const parties::Party*> owing = partiesWithDue(m_parties);
    if (owing.isEmpty()) {
        m_area->setCurrentIndex(Empty);
        return;
    }
    // The user's rights come with the business record.
    const auto business = m_container.read(businessInfoProvider);
    if (!m_frame->showRead(business))
        return;
    if (!PermissionService(m_container).hasPermission(QStringLiteral("dues.read"))) {
        m_area->setCurrentIndex(Denied);
        return;
    }
    const S& s = S::of(this);
    m_model->setParties(owing, orvella::currency(), { s.customer(), s.supplier(), s.dealer(), s.wholesaler() });
    m_area->setCurrentIndex(List);
    // Puts the current row back by position, not by party. With row 5 current and only 3 parties
    // left, row 2 is chosen; with no current row, -1 becomes 0. The upper bound cannot be
    // negative, as an empty list has already returned.
    m_view->setCurrentIndex(m_model->index(qBound(0, current, int(owing.size()) - 1), 0));
}

bool DueCalculationContactScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_view->currentIndex().isValid()) {
            openCollection(m_view->currentIndex().row());
            // Returning true keeps the key from the view once it has opened a card. Without a
            // valid current row the key is passed on as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Does nothing for a row outside the list or when no navigator is found. The collection screen
// takes the party by value, so a later refresh that replaces m_parties does not affect an open
// collection.
void DueCalculationContactScreen::openCollection(int row)
{
    const parties::Party* party = m_model->partyAt(row);
    auto* navigator = navigation::Navigator::of(this);
    if (!party || !navigator)
        return;
    [[maybe_unused]] auto pushed
        = navigator->push(new DueCollectionScreen(m_context, *party), { S::of(this).collectDue(), {} });
}

} // namespace orvella::dues
