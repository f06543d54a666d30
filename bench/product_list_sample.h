/*
 * Builds the JSON text of a product list answer from a seeded random generator.
 * makeProductListBody draws the products one after another, each product draws its stock batches
 * first and then its own members, and prices pass through one helper that varies how a number is
 * written. All of them share the one generator, so the order of the draws decides every byte: a
 * draw added anywhere changes all that follows. Members without a value can be stripped from each
 * product afterwards, and the usual two-batch text is built once and kept.
 */
#pragma once

// The product list answer that the benchmarks decode and serve: 20,000 products with their stock
// batches, numbers mixed as a server sends them (JSON numbers and numeric texts, integers
// and reals), the same bytes on every run.
#include "core/json/json.h"
#include "core/json/json_number.h"

#include <QByteArray>

#include <random>
#include <string>

namespace bench_sample {

using orvella::Json;

inline constexpr int kProducts = 20000;

// A number as the server sends it: mostly JSON numbers, some numeric texts, integers and reals
// mixed.
inline Json price(std::mt19937& rng, double value)
{
    // One draw decides the form: about a quarter become text, a quarter integers and half stay
    // reals.
    switch (rng() % 4) {
    case 0:
        return orvella::realText(value);
    case 1:
        // The cast cuts off the fraction, so 12.75 is sent as 12.
        return qint64(value);
    default:
        return value;
    }
}

inline Json stockBatch(std::mt19937& rng, int product, int batch, double purchase)
{
    // Unique as long as a product has at most ten batches: product 12 has 120 to 129, and an
    // eleventh batch would take 130, the first id of product 13.
    const int id = product * 10 + batch;
    // The entries of a braced list are evaluated from left to right, which fixes the order of the
    // draws. Moving an entry that draws changes the bytes, even though the members stay the same.
    Json stock = {
        { "id", id },
        { "business_id", 1 },
        { "branch_id", rng() % 5 ? Json(1) : Json() },
        { "warehouse_id", 1 + int(rng() % 3) },
        { "product_id", product },
        { "batch_no", rng() % 3 ? Json(std::string("B").append(std::to_string(id))) : Json() },
        { "productStock", rng() % 2 ? Json(int(rng() % 500)) : Json(std::to_string(rng() % 500) + ".5") },
        { "productPurchasePrice", price(rng, purchase) },
        { "profit_percent", price(rng, 20.0) },
        { "productSalePrice", price(rng, purchase * 1.2) },
        { "productWholeSalePrice", price(rng, purchase * 1.1) },
        { "productDealerPrice", price(rng, purchase * 1.15) },
        { "serial_numbers", Json() },
        { "variation_data", Json() },
        { "variant_name", Json() },
        { "mfg_date", "2025-01-15" },
        { "expire_date", rng() % 2 ? Json("2026-06-30") : Json() },
        { "created_at", "2025-01-15T09:30:00.000000Z" },
        { "updated_at", "2025-03-02T14:05:11.000000Z" },
        { "deleted_at", Json() },
    };
    // In about three of four batches the member is absent altogether, unlike the null members
    // above, so a decoder meets both cases.
    if (rng() % 4 == 0)
        stock["warehouse"] = Json { { "id", 1 }, { "name", "Main store" }, { "phone", "0123456789" } };
    return stock;
}

inline Json product(std::mt19937& rng, int i, int batches = 2)
{
    static const char* const names[] = { "Basmati Rice", "Red Lentils", "Sunflower Oil", "Green Tea",
        "Soap Bar", "Toothpaste", "Milk Powder", "Sugar", "Salt", "Flour" };
    const double purchase = double(100 + rng() % 250000) / 100.0;
    // This one draw decides most of the optional members below, so an id and its nested record
    // come and go together. With n = 7 the product has rack_id 8 with the rack "Rack 7", and
    // brand_id 8 with "Brand 7"; with n = 12 both ids and both records are null.
    const int n = int(rng() % 100);
    Json stocks = Json::array();
    // The batches share the product's purchase price, though each may write it in another form.
    // With 0 batches the product keeps an empty stocks array.
    for (int b = 0; b < batches; ++b)
        stocks.push_back(stockBatch(rng, i, b, purchase));
    return Json {
        { "id", i },
        { "productName", std::string(names[i % 10]) + std::string(" ").append(std::to_string(i)) },
        { "business_id", 1 },
        { "rack_id", n % 3 ? Json(1 + n % 8) : Json() },
        { "shelf_id", n % 3 ? Json(1 + n % 16) : Json() },
        { "unit_id", 1 + n % 5 },
        { "brand_id", n % 4 ? Json(1 + n % 20) : Json() },
        { "category_id", std::to_string(1 + n % 12) },
        { "warehouse_id", Json() },
        { "productCode", std::to_string(100000 + i) },
        { "warranty_guarantee_info",
            n % 5 ? Json() : Json { { "warranty_duration", "6" }, { "warranty_unit", "Months" } } },
        { "variation_ids", Json() },
        { "productPicture",
            n % 2 ? Json(std::string("uploads/products/").append(std::to_string(i)) + ".png") : Json() },
        { "product_type", "single" },
        { "productDealerPrice", price(rng, purchase * 1.15) },
        { "total_profit_loss", price(rng, purchase * 3) },
        { "productPurchasePrice", price(rng, purchase) },
        { "total_sale_amount", price(rng, purchase * 40) },
        { "productSalePrice", price(rng, purchase * 1.2) },
        { "sale_details_sum_quantities", std::to_string(n) },
        { "purchase_details_sum_quantities", n * 2 },
        { "productWholeSalePrice", price(rng, purchase * 1.1) },
        { "alert_qty", 5 },
        { "profit_percent", price(rng, 20.0) },
        { "vat_amount", price(rng, purchase * 0.05) },
        { "vat_type", n % 2 ? "exclusive" : "inclusive" },
        { "productManufacturer", n % 3 ? Json("0902.10") : Json() },
        { "vat_id", n % 3 ? Json(1 + n % 4) : Json() },
        { "model_id", Json() },
        { "productStock", Json() },
        { "expire_date", Json() },
        { "size", Json() },
        { "type", Json() },
        { "color", Json() },
        { "weight", Json() },
        { "capacity", Json() },
        { "meta", Json() },
        { "stocks_sum_product_stock", n % 2 ? Json(std::to_string(n * 3) + ".5") : Json(n * 3) },
        { "created_at", "2025-01-15T09:30:00.000000Z" },
        { "updated_at", "2025-03-02T14:05:11.000000Z" },
        { "unit", Json { { "id", 1 + n % 5 }, { "unitName", "Pcs" } } },
        { "vat", n % 3 ? Json { { "id", 1 + n % 4 }, { "name", "Vat 5%" }, { "rate", 5 } } : Json() },
        { "brand",
            n % 4 ? Json { { "id", 1 + n % 20 },
                { "brandName", std::string("Brand ").append(std::to_string(n % 20)) } }
                  : Json() },
        { "category",
            Json { { "id", 1 + n % 12 },
                { "categoryName", std::string("Grocery ").append(std::to_string(n % 12)) } } },
        { "product_model", Json() },
        { "rack",
            n % 3
                ? Json { { "id", 1 + n % 8 }, { "name", std::string("Rack ").append(std::to_string(n % 8)) } }
                : Json() },
        { "shelf",
            n % 3 ? Json { { "id", 1 + n % 16 },
                { "name", std::string("Shelf ").append(std::to_string(n % 16)) } }
                  : Json() },
        { "stocks", std::move(stocks) },
        { "combo_products", Json::array() },
    };
}

// Members without a value left out, as some servers send them.
inline void dropNulls(Json& value)
{
    // Works down through objects and arrays and leaves plain values as they are. An object that
    // loses all its members stays as an empty one: {"a":null,"b":{"c":null}} becomes {"b":{}}.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                // Erasing makes the old iterator invalid, so the loop goes on from the one that
                // erase returns and steps forward itself only when the member is kept.
                it = value.erase(it);
            } else {
                dropNulls(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        // Null elements of an array stay, since taking them out would shift the others.
        for (Json& element : value)
            dropNulls(element);
    }
}

// A whole answer of GET "/products" ({"message", "data"}) with that many stock batches per
// product; withNulls false leaves out the members without a value.
inline QByteArray makeProductListBody(int batches, bool withNulls = true)
{
    // The seed is set anew in each call, so equal arguments give equal bytes.
    std::mt19937 rng(20250301);
    Json list = Json::array();
    for (int i = 1; i <= kProducts; ++i) {
        list.push_back(product(rng, i, batches));
        // Stripping draws nothing from the generator, so the answers with and without nulls hold
        // the same values.
        if (!withNulls)
            dropNulls(list.back());
    }
    return orvella::toJsonBytes(
        Json { { "message", "Products fetched successfully" }, { "data", std::move(list) } });
}

// Two batches per product (about 44 MB).
inline const QByteArray& productListBody()
{
    // Built on the first call and kept until the program ends, so a first call inside a timed loop
    // would count the building too.
    static const QByteArray body = makeProductListBody(2);
    return body;
}

} // namespace bench_sample
