#pragma once

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace orvella::pos {

class CategoryPill;
class PosSaleState;
class ProductCardDelegate;
class ProductGridModel;
class ProductGridView;
class ProductPictures;

// The product half of the point-of-sale screen: the search field, the price sort, "Reset",
// refresh and "Scan" on top (the search on a row of its own in a narrow panel), the category pills under them and the grid of product cards (only
// the cards on screen are painted). The cards' "Add" and steppers work on the state directly;
// details, the scan and a code typed into the search field go to the screen.
class CataloguePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CataloguePanel)
public:
    explicit CataloguePanel(PosSaleState& state, QWidget* parent = nullptr);

    // Below this width the search field takes a row of its own over the other controls.
    static constexpr int kSearchRowBelow = 640;

    QLineEdit* searchField() const { return m_search; }
    ProductGridView* grid() const { return m_grid; }
    ProductGridModel* gridModel() const { return m_model; }
    void setRefreshing(bool refreshing);

    // The card's "Add": a product out of stock is refused with the red notice.
    void addProduct(int position);
    void stepProduct(int position, int delta);

Q_SIGNALS:
    void detailsRequested(int position);
    void scanRequested();
    void refreshRequested();
    // Return in the search field (a scanner types the code and Return).
    void codeEntered(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSearch();
    void rebuildPills();
    void updatePillSelection();
    void catalogueChanged();

    PosSaleState& m_state;
    QHBoxLayout* m_searchRow = nullptr;
    QHBoxLayout* m_controlRow = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_price = nullptr;
    QPushButton* m_refresh = nullptr;
    QProgressBar* m_categoriesLoading = nullptr;
    QScrollArea* m_pillScroll = nullptr;
    QWidget* m_pillHolder = nullptr;
    QHBoxLayout* m_pillRow = nullptr;
    QList<CategoryPill*> m_pills;
    QList<std::optional<qint64>> m_pillCategories;
    QStackedWidget* m_area = nullptr;
    ProductPictures* m_pictures = nullptr;
    ProductGridModel* m_model = nullptr;
    ProductGridView* m_grid = nullptr;
    int m_shownCatalogueSize = -1;
    QString m_pillSignature;
};

} // namespace orvella::pos
