/*
 * Filters the party list by the typed text and hands the picked party to the callback given by the
 * owner. readParties() copies the list from the state and sets the status row, showSuggestions()
 * filters that copy into m_shown and rebuilds the rows, and choose() maps a row back to its party.
 * Typing repeats only the filtering step, and a picture that arrives late repeats it too, so
 * avatar() can pick it up from the cache.
 */
#include "pos/ui/customer_search_body.h"

#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/state/provider_container.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/picture_url.h"
#include "parties/logic/party_providers.h"
#include "pos/logic/customer_search.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/text_binding.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

constexpr int kPartyRole = Qt::UserRole + 1;

// Draws at 64 pixels and sets the ratio of 2 only after painting, so the coordinates here are
// plain pixels while the result counts as 32 by 32, the icon size of the list.
QPixmap initialAvatar(const QString& letter)
{
    QPixmap out(64, 64);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::tint(ui::role::kAccent, 0.12));
    painter.drawEllipse(QRectF(0, 0, 64, 64));
    QFont font = painter.font();
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ui::role::kAccent);
    painter.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, letter);
    painter.end();
    out.setDevicePixelRatio(2);
    return out;
}

QPixmap roundPicture(const QImage& image)
{
    QPixmap out(64, 64);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, 64, 64));
    painter.setClipPath(clip);
    // Scales until the shorter side fills the circle and centres the rest: a 200 by 100 picture
    // becomes 128 by 64 and is drawn at x = (64 - 128) / 2 = -32, so equal parts are cut off left
    // and right.
    const QImage scaled = image.scaled(64, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(QPointF((64 - scaled.width()) / 2.0, (64 - scaled.height()) / 2.0), scaled);
    painter.end();
    out.setDevicePixelRatio(2);
    return out;
}

} // namespace

CustomerSearchBody::CustomerSearchBody(PosSaleState& state, bool follow,
                                       std::function<void(const std::optional<parties::Party>&)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_onChosen(std::move(onChosen))
{
    auto* column = ui::column(this, {0, 0, 0, 0}, 8);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("posCustomerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by name or phone..."));
    m_search->addAction(ps::icon(ps::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(38);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 10px;"
                                           " padding: 0 8px; }QLineEdit:focus { border: 1.5px solid %2; }")
                                .arg(ui::role::kBorder.name(), ui::role::kAccent.name()));
    // Lets eventFilter() see the Down key before the field handles it.
    m_search->installEventFilter(this);
    bindText(m_search, m_state.customerSearchController);
    connect(m_search, &QLineEdit::textChanged, this, &CustomerSearchBody::showSuggestions);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Enter takes the highlighted row, or the first suggestion if none is highlighted, which
        // is the case right after the rows are rebuilt. With no suggestions it does nothing.
        if (!m_shown.isEmpty())
            choose(m_list->currentRow() >= 0 ? m_list->currentRow() : 0);
    });
    column->addWidget(m_search);

    m_status = new QStackedWidget(this);
    m_status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The pages are chosen by index in readParties(): 0 is this blank one, 1 the loading bar, 2
    // the error with its retry button. Keep the order of the addWidget calls.
    m_status->addWidget(new QWidget(m_status));
    auto* loading = ui::endlessBar(m_status, QStringLiteral("posCustomersLoading"));
    loading->setFixedHeight(3);
    m_status->addWidget(loading);
    auto* failed = new QWidget(m_status);
    failed->setObjectName(QStringLiteral("posCustomersError"));
    auto* failedRow = ui::row(failed, {8, 4, 4, 4});
    m_error = ps::label(QString(), 12, 500, ui::role::kDanger, failed);
    m_error->setObjectName(QStringLiteral("posCustomersErrorText"));
    m_error->setWordWrap(true);
    failedRow->addWidget(m_error, 1);
    auto* retry = ps::outlinedButton(QStringLiteral("Retry"), failed, ui::role::kDanger);
    retry->setObjectName(QStringLiteral("posCustomersRetry"));
    retry->setIcon(ps::icon(ps::Icon::Refresh, ui::role::kDanger));
    connect(retry, &QPushButton::clicked, this, [this] {
        m_state.reloadParties();
        readParties();
    });
    failedRow->addWidget(retry);
    m_status->addWidget(failed);
    column->addWidget(m_status);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("posCustomerSuggestions"));
    m_list->setIconSize(QSize(32, 32));
    m_list->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row for the whole list; it holds because rows share the same icon
    // size and have two lines of text.
    m_list->setUniformItemSizes(true);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; }"
                       "QListWidget::item { padding: 6px; border-bottom: 1px solid %1; color: %2; }"
                       "QListWidget::item:selected { background: %3; color: %2; }")
            .arg(
                ui::role::kBorder.name(), ui::role::kInk.name(), ui::css(ui::tint(ui::role::kAccent, 0.08))));
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    column->addWidget(m_list, 1);

    auto* walkIn = new QPushButton(QStringLiteral("Walk-in Customer (Default)"), this);
    walkIn->setObjectName(QStringLiteral("posWalkInRow"));
    walkIn->setIcon(ps::icon(ps::Icon::Person, ui::role::kAccent));
    walkIn->setCursor(Qt::PointingHandCursor);
    walkIn->setFixedHeight(40);
    walkIn->setStyleSheet(
        QStringLiteral(
            "QPushButton { text-align: left; padding: 0 10px; background: %1; border: 1px solid %2;"
            " border-radius: 10px; color: %3; font-weight: 600; }")
            .arg(ui::role::kSurface.name(), ui::role::kBorder.name(), ui::role::kInk.name()));
    // An empty optional stands for the walk-in customer, so this works without a party list.
    connect(walkIn, &QPushButton::clicked, this, [this] { m_onChosen(std::nullopt); });
    column->addWidget(walkIn);

    auto* create = ps::outlinedButton(QStringLiteral("Create New Customer"), this);
    create->setObjectName(QStringLiteral("posCreateCustomer"));
    create->setIcon(ps::icon(ps::Icon::PersonAdd, ui::role::kAccent));
    create->setFixedHeight(40);
    connect(create, &QPushButton::clicked, this, &CustomerSearchBody::createRequested);
    column->addWidget(create);

    // readParties() rather than showSuggestions(), because the copy in m_parties has to be renewed
    // before it is filtered.
    if (follow)
        connect(&m_state, &PosSaleState::customerChanged, this, &CustomerSearchBody::readParties);
    readParties();
}

void CustomerSearchBody::focusSearch()
{
    m_search->setFocus(Qt::OtherFocusReason);
}

bool CustomerSearchBody::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down moves from the field into the suggestions and highlights the first row if there is
        // none yet. The key is consumed here; with an empty list it goes on to the field as usual.
        if (key->key() == Qt::Key_Down && m_list->count() > 0) {
            m_list->setFocus(Qt::TabFocusReason);
            if (m_list->currentRow() < 0)
                m_list->setCurrentRow(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomerSearchBody::readParties()
{
    const auto value = m_state.partiesValue();
    if (value.hasError()) {
        m_error->setText(QStringLiteral("Customers could not be loaded: ") + value.errorMessage());
        m_status->setCurrentIndex(2);
    } else {
        m_status->setCurrentIndex(value.isLoading() ? 1 : 0);
    }
    // Data is read apart from the status, so a value that carries data while loading or after an
    // error still fills the list. Without data the list is emptied.
    m_parties = value.hasData() ? *value.value() : QList<parties::Party>();
    showSuggestions();
}

// Returns at once with what is known: the cached picture, or the party's initial while a picture
// is missing or on its way.
QPixmap CustomerSearchBody::avatar(const parties::Party& party)
{
    const QString image = party.image.value_or(QString());
    if (!image.isEmpty()) {
        const QUrl url = serverPictureUrl(image, APIConfig::domain());
        if (const auto known = m_pictures.constFind(url); known != m_pictures.constEnd() && !known->isNull())
            return *known;
        if (!m_pictures.contains(url)) {
            // The null pixmap marks the address as asked for, so rebuilding the rows on each
            // keystroke does not start the download again. If the download fails the mark stays
            // and the initial remains in use.
            m_pictures.insert(url, QPixmap());
            fetchPicture(threadNetworkManager(), url, this, [this, url](const QImage& picture) {
                if (picture.isNull())
                    return;
                m_pictures.insert(url, roundPicture(picture));
                showSuggestions();
            });
        }
    }
    return initialAvatar(partyInitial(party));
}

void CustomerSearchBody::showSuggestions()
{
    // m_shown and the rows must keep the same order and length, because choose() uses the row
    // number as the index into m_shown.
    m_shown = parties::suggestCustomers(m_parties, m_search->text());
    // Clearing also drops the highlighted row.
    m_list->clear();
    for (const parties::Party& party : std::as_const(m_shown)) {
        auto* item = new QListWidgetItem(avatar(party), party.name.value_or(QString()) + u'\n' + suggestionSubtitle(party));
        item->setData(kPartyRole, party.idText());
        m_list->addItem(item);
    }
}

void CustomerSearchBody::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    // A copy, not a reference: the callback can change the customer, and in follow mode that leads
    // back to showSuggestions(), which replaces m_shown while the party is still in use.
    const parties::Party party = m_shown.at(row);
    m_onChosen(party);
}

} // namespace orvella::pos
