#pragma once

#include "core/records/party.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace orvella::pos {

class PosSaleState;

// The party search of the customer pickers: the search field ("Search by name or phone..."),
// the suggestions, "Walk-in Customer (Default)" and "Create New Customer". A party list that is
// loading shows a thin progress bar, one that failed says so with "Retry"; walk-in and
// create-new work meanwhile.
class CustomerSearchBody final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerSearchBody)
public:
    // follow: the list follows the party provider (the side panel); false reads it once (the
    // bottom sheet).
    CustomerSearchBody(PosSaleState& state, bool follow, std::function<void(const std::optional<parties::Party>&)> onChosen,
                       QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QListWidget* suggestions() const { return m_list; }
    void focusSearch();

Q_SIGNALS:
    void createRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readParties();
    void showSuggestions();
    void choose(int row);
    QPixmap avatar(const parties::Party& party);

    PosSaleState& m_state;
    std::function<void(const std::optional<parties::Party>&)> m_onChosen;
    QList<parties::Party> m_parties;
    QList<parties::Party> m_shown;
    QLineEdit* m_search = nullptr;
    QStackedWidget* m_status = nullptr;
    QLabel* m_error = nullptr;
    QListWidget* m_list = nullptr;
    QHash<QUrl, QPixmap> m_pictures;
};

} // namespace orvella::pos
