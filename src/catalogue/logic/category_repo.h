#pragma once

#include "catalogue/logic/category_model.h"
#include "catalogue/logic/named_record_repo.h"

namespace orvella::catalogue {

// Categories on the server: GET, POST and DELETE "/categories". Holds only the session.
class CategoryRepo final : public NamedRecordRepo<CategoryModel> {
public:
    explicit CategoryRepo(ClientSession& session);

    // The list under "data"; another status than 200 throws ApiError
    // "Failed to fetch categories: <status>", a body of another shape throws JsonError.
    QCoro::Task<QList<CategoryModel>> fetchAllCategory() const { return fetchAll(); }

    // Form field "categoryName". Success (200, or 201 for the create): snack bar
    // "Added successful!", categoryProvider refreshed, the form page closed. Another status:
    // "Category creation failed: " + the answer's "message". Any error on the way:
    // "An error occurred: " + its text, the form stays open. Never throws.
    QCoro::Task<void> addCategory(
        std::shared_ptr<crud::WriteFeedback> feedback, QString name, state::ProviderContainer& container) const
    {
        return add(std::move(feedback), std::move(name), container);
    }
    // POST "/categories/<id>" with "_method" = "put" first; as addCategory otherwise.
    QCoro::Task<void> editCategory(std::shared_ptr<crud::WriteFeedback> feedback, std::optional<JsonNumber> id,
        QString name, state::ProviderContainer& container) const
    {
        return edit(std::move(feedback), id, std::move(name), container);
    }
    // DELETE "/categories/<id>": true on 200 (the answer's "message" in a snack bar);
    // otherwise "Failed to delete category." or, on an error, "An error occurred.". Never throws.
    QCoro::Task<bool> deleteCategory(std::optional<JsonNumber> id, std::shared_ptr<crud::WriteFeedback> feedback) const
    {
        return remove(id, std::move(feedback));
    }
};

} // namespace orvella::catalogue
