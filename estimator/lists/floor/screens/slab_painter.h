#pragma once
// Paints the slab section pictures of the general floor list from their models: the fixed
// artwork of each picture (slab outline and supports), the bars of a pattern, the layers of a
// cantilever, and the slab-kind overlays (decks, planks, precast), scaled from twips into the
// target rectangle.
#include <QPainter>
#include <QRectF>
#include <optional>

#include "estimator/lists/floor/floor_overview.h"
#include "estimator/lists/floor/slab_pictures.h"

namespace estimator::lists::floor::screens {

// A straight or footing picture with its bars (card or dialog geometry) and the overlay.
void paintSlabPicture(QPainter& p, const QRectF& target, PictureFace face, bool footing, const SlabBars& bars,
                      std::optional<int> overlay);
// A card's cantilever picture (slab or footing slab) with its layers and the overlay.
void paintCantileverPicture(QPainter& p, const QRectF& target, bool footing, const CantileverBars& bars,
                            std::optional<int> overlay);

}  // namespace estimator::lists::floor::screens
