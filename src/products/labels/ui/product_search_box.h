#pragma once

#include "core/runtime/core_fwd.h"
#include "products/labels/logic/label_search.h"
#include "products/logic/product.h"

#include <QListView>
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace orvella::products::labels {

class ProductSuggestionModel;

// The label generator's product search: a field ("labelProductSearch") that offers, as the
// user types, the products whose name starts with the text (all of them for an empty field)
// in a list laid over the screen below it ("labelProductSuggestions"). A click, or Enter on
// the highlighted (else the first) suggestion, picks it: picked() runs, the field empties and
// the list closes. Up and Down move the highlight; Escape and leaving the field close the list.
class ProductSearchBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSearchBox)
public:
    // overlayHost: the widget the list is laid over (the screen).
    ProductSearchBox(SuggestionTexts texts, const QString& hint, QWidget* overlayHost, QWidget* parent = nullptr);
    ~ProductSearchBox() override;

    void setProducts(const QList<Product>& products);
    QLineEdit* field() const { return m_field; }
    QListView* suggestions() const { return m_list; }
    bool suggestionsShown() const;

Q_SIGNALS:
    void picked(const orvella::products::Product& product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSuggestions();
    void hideSuggestions();
    void pickRow(int row);
    void place();

    QLineEdit* m_field = nullptr;
    QPointer<QWidget> m_host;
    QPointer<QListView> m_list; // a child of the host, which may go first
    ProductSuggestionModel* m_model = nullptr;
    PictureCache* m_pictures = nullptr;
};

} // namespace orvella::products::labels
