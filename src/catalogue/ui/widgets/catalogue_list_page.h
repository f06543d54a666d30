#pragma once

#include "catalogue/ui/widgets/catalogue_card.h"
#include "catalogue/ui/widgets/catalogue_card_data.h"
#include "catalogue/ui/widgets/catalogue_grid.h"
#include "core/state/watch_handle.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace orvella::catalogue {

// What the list shows for the present provider values and search text.
struct CatalogueListState {
    enum class Kind { Loading, Error, Denied, Data };
    Kind kind = Kind::Loading;
    // Error: the centred text (empty: an empty area). Denied: the centred text (empty: the
    // permission-denied card).
    QString message;
    // Error: what "Retry" ("catalogueRetryButton") does, fetching the failed value again.
    std::function<void()> retry;
    // The search field and the Add button; false leaves the body to the content alone.
    bool toolRow = true;
    bool addVisible = true;
    // Data: the cards in order; with none, emptyText.
    QList<CatalogueCardData> cards;
    QString emptyText;
};

struct CatalogueListOptions {
    QString title;
    QString searchHint;
    QString addText = QStringLiteral("Add");
    QString icon;
    int maxCardWidth = 290;
    int cardHeight = 68;
    int gap = 12;
    // Cards with a menu (Edit, Delete) in place of the two buttons.
    bool menuStyle = false;
    CatalogueCard::Texts cardTexts;
    // Fills the texts above from the message class: when the page is made and after every
    // change of the language (the page then shows them and builds its cards anew).
    std::function<void(CatalogueListOptions&)> texts;
};

// The one catalogue list page: a title bar, a tool row (search field "catalogueSearchField"
// with a clear button, Add button "catalogueAddButton") and the content: a progress indicator
// ("catalogueLoading"), an error area ("catalogueErrorText", with "catalogueRetryButton" when
// the state offers a retry), the permission-denied state
// ("permissionDeniedText" or the card), the grid ("catalogueGrid") or the empty state
// ("catalogueEmptyText"). Each keystroke asks the source again with the field's whole text.
class CatalogueListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueListPage)
public:
    using Source = std::function<CatalogueListState(const QString& query)>;
    using RecordAction = std::function<void(const std::any& record)>;

    explicit CatalogueListPage(CatalogueListOptions options, QWidget* parent = nullptr);
    ~CatalogueListPage() override;

    void setSource(Source source);
    void setOnAdd(std::function<void()> action) { m_onAdd = std::move(action); }
    void setOnTap(RecordAction action) { m_onTap = std::move(action); }
    void setOnEdit(RecordAction action) { m_onEdit = std::move(action); }
    void setOnDelete(RecordAction action) { m_onDelete = std::move(action); }
    // Keeps a provider subscription for as long as the page lives.
    void keepWatch(state::WatchHandle handle);

    // Asks the source again and shows its answer.
    void rebuild();

    QString query() const { return m_query; }
    const CatalogueListState& state() const { return m_state; }
    QList<CatalogueCard*> cards() const;
    QLineEdit* searchField() const { return m_search; }

private:
    void show(const CatalogueListState& state);
    void applyTexts();

    CatalogueListOptions m_options;
    Source m_source;
    std::function<void()> m_onAdd;
    RecordAction m_onTap;
    RecordAction m_onEdit;
    RecordAction m_onDelete;
    std::vector<state::WatchHandle> m_watches;
    QString m_query;
    CatalogueListState m_state;

    QLabel* m_title = nullptr;
    QWidget* m_toolRow = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_add = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_loading = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_deniedPage = nullptr;
    QLabel* m_deniedText = nullptr;
    QWidget* m_deniedCard = nullptr;
    QScrollArea* m_scroll = nullptr;
    CatalogueGrid* m_grid = nullptr;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_emptyText = nullptr;
};

} // namespace orvella::catalogue
