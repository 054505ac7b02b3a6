#include "calc/cuttingplan.h"

#include <algorithm>
#include <map>

namespace varnholt::calc {

namespace {

// The square end left by a cut, or the slanted face an angled piece ends in.
struct CutEnd {
    enum class Kind { Fresh, Square, Slanted } kind = Kind::Fresh;
    StairLength bottom; // where the last piece ends along the bar's lower edge
    std::int32_t width = 0;
};

StairLength Kerf(const LengthScale& scale, const CutRule& rule) {
    return scale.Horizontal(rule.kerf, 1);
}
StairLength AngledKerf(const LengthScale& scale, const CutRule& rule) {
    return scale.AlongRail(rule.kerf, 1);
}

// Each piece's share of a stock bar, and its nesting class: 0 for square pieces, then one class
// per width of angled pieces, narrowest first (a bar cuts its classes in that order).
struct Classes {
    std::vector<std::int32_t> widths; // of classes 1, 2, …
    int Of(const PlanPiece& piece) const {
        if (!piece.angled) {
            return 0;
        }
        return 1 + static_cast<int>(std::lower_bound(widths.begin(), widths.end(), piece.width) -
                                    widths.begin());
    }
};

Classes ClassesOf(const std::vector<PlanPiece>& pieces) {
    Classes classes;
    for (const PlanPiece& piece : pieces) {
        if (piece.angled) {
            classes.widths.push_back(piece.width);
        }
    }
    std::sort(classes.widths.begin(), classes.widths.end());
    classes.widths.erase(std::unique(classes.widths.begin(), classes.widths.end()),
                         classes.widths.end());
    return classes;
}

StairLength Share(const LengthScale& scale, const CutRule& rule, const PlanPiece& piece) {
    return piece.edge + (piece.angled ? AngledKerf(scale, rule) : Kerf(scale, rule));
}

// What a bar holding the classes of mask takes beyond its pieces' shares. The last cut may run
// off the stock's end, so its kerf is no cost. Each angled class costs the wedge its slanted
// faces leave: where a run starts on a square face, or where its last face is squared up for the
// next class; the kerf of those cuts falls into the wedge they take off.
StairLength Overhead(const LengthScale& scale, const CutRule& rule, const Classes& classes,
                     unsigned mask) {
    if ((mask >> 1) == 0) {
        return StairLength{} - Kerf(scale, rule);
    }
    StairLength overhead = StairLength{} - AngledKerf(scale, rule);
    for (std::size_t c = 1; c <= classes.widths.size(); ++c) {
        if ((mask >> c & 1U) != 0) {
            overhead = overhead + scale.Slant(classes.widths[c - 1], 1);
        }
    }
    return overhead;
}

struct Item {
    StairLength share;
    int cls = 0;
    std::size_t piece = 0;
};

struct SharesAlike {
    StairLength share;
    std::int64_t count = 0;
};

std::int64_t PairingBound(const LengthScale& scale, const std::vector<SharesAlike>& shares,
                          StairLength capacity);

// Can the items be cut from target bars? Bar by bar: the longest piece left goes into the next
// bar together with a set of the others to which no further piece left could be added, sets of
// alike pieces counted rather than listed. What a bar leaves unused of the widest room adds to
// the waste, and no plan for target bars wastes more than target·widest − all shares.
class BarSearch {
public:
    // Beyond this many kinds of piece the states that failed are not kept: each costs its kinds.
    static constexpr std::size_t kMostRememberedKinds = 64;

    BarSearch(const LengthScale& scale, const std::vector<Item>& items,
              const std::vector<StairLength>& capacities, StairLength widest, std::uint64_t& steps,
              std::uint64_t budget)
        : scale_(scale), capacities_(capacities), widest_(widest), steps_(steps), budget_(budget) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            total_ = total_ + items[i].share;
            if (kinds_.empty() || !(kinds_.back().share == items[i].share) ||
                kinds_.back().cls != items[i].cls) {
                kinds_.push_back({items[i].share, items[i].cls, {}});
            }
            kinds_.back().items.push_back(i);
        }
    }

    enum class Answer { Packed, Impossible, OutOfBudget };

    // assignment: the bar of each item.
    Answer Pack(std::size_t target, std::vector<std::size_t>& assignment) {
        target_ = target;
        allowed_ = static_cast<Int128>(target) * widest_ - total_;
        left_.clear();
        for (const Kind& kind : kinds_) {
            left_.push_back(static_cast<std::int64_t>(kind.items.size()));
        }
        taken_.assign(kinds_.size(), 0);
        bars_.clear();
        failed_.clear();
        outOfBudget_ = false;
        if (scale_.Sign(allowed_) < 0 || !Fill(StairLength{})) {
            return outOfBudget_ ? Answer::OutOfBudget : Answer::Impossible;
        }
        std::vector<std::size_t> next(kinds_.size(), 0);
        for (std::size_t bar = 0; bar < bars_.size(); ++bar) {
            for (std::size_t k = 0; k < kinds_.size(); ++k) {
                for (std::int64_t c = 0; c < bars_[bar][k]; ++c) {
                    assignment[kinds_[k].items[next[k]++]] = bar;
                }
            }
        }
        return Answer::Packed;
    }

private:
    struct Kind {
        StairLength share;
        int cls = 0;
        std::vector<std::size_t> items;
    };

    bool Fits(const StairLength& sum, unsigned mask, std::size_t kind) {
        ++steps_;
        return scale_.Compare(sum + kinds_[kind].share,
                              capacities_[mask | 1U << kinds_[kind].cls]) <= 0;
    }

    // Fills the next bar, and the rest after it; waste so far.
    bool Fill(StairLength waste) {
        std::size_t first = 0;
        while (first < kinds_.size() && left_[first] == 0) {
            ++first;
        }
        if (first == kinds_.size()) {
            return true;
        }
        if (bars_.size() == target_) {
            return false;
        }
        // The pieces left and the bars used decide the waste allowed: a state that failed with
        // as few bars fails again.
        const bool remembered = kinds_.size() <= kMostRememberedKinds;
        const auto known = remembered ? failed_.find(left_) : failed_.end();
        if (known != failed_.end() && known->second <= bars_.size()) {
            return false;
        }
        alike_.clear();
        for (std::size_t k = first; k < kinds_.size(); ++k) {
            if (left_[k] > 0) {
                alike_.push_back({kinds_[k].share, left_[k]});
            }
        }
        steps_ += alike_.size();
        if (bars_.size() + static_cast<std::size_t>(PairingBound(scale_, alike_, widest_)) >
            target_) {
            return false;
        }
        std::fill(taken_.begin(), taken_.end(), 0);
        taken_[first] = 1;
        --left_[first];
        StairLength within;
        for (std::size_t k = first; k < kinds_.size(); ++k) {
            within = within + left_[k] * kinds_[k].share;
        }
        const bool packed =
            Choose(first, kinds_[first].share, 1U << kinds_[first].cls, within, waste);
        ++left_[first];
        if (!packed && !outOfBudget_ && remembered) {
            const auto [entry, added] = failed_.emplace(left_, bars_.size());
            entry->second = std::min(entry->second, bars_.size());
        }
        return packed;
    }

    // Chooses how many more of kind k and the kinds after it go into the bar, trying kinds that
    // fit one after another in this frame so that the depth grows only with the kinds taken.
    // within: the shares of the pieces left from kind k on, the most the bar could still take.
    bool Choose(std::size_t k, StairLength sum, unsigned mask, StairLength within,
                StairLength waste) {
        if (steps_ >= budget_) {
            outOfBudget_ = true;
            return false;
        }
        ++steps_;
        for (std::size_t j = k; j < kinds_.size(); ++j) {
            // Even with every piece left, the bar would waste more than the plan may.
            if (scale_.Compare(widest_ - sum - within, allowed_ - waste) > 0) {
                return false;
            }
            const StairLength share = kinds_[j].share;
            within = within - left_[j] * share;
            if (left_[j] == 0 || !Fits(sum, mask, j)) {
                continue;
            }
            // As many of this kind as fit, then fewer; none is the next turn of the loop.
            std::int64_t most = 1;
            const unsigned fuller = mask | 1U << kinds_[j].cls;
            while (most < left_[j] && Fits(sum + most * share, fuller, j)) {
                ++most;
            }
            for (std::int64_t count = most; count >= 1; --count) {
                taken_[j] += count;
                left_[j] -= count;
                const bool packed = Choose(j + 1, sum + count * share, fuller, within, waste);
                left_[j] += count;
                taken_[j] -= count;
                if (packed) {
                    return true;
                }
                if (outOfBudget_) {
                    return false;
                }
            }
        }
        if (scale_.Compare(widest_ - sum, allowed_ - waste) > 0) {
            return false;
        }
        for (std::size_t j = 0; j < kinds_.size(); ++j) {
            if (left_[j] > 0 && Fits(sum, mask, j)) {
                return false; // a fuller bar with this one covers it
            }
        }
        bars_.push_back(taken_);
        const std::vector<std::int64_t> saved = taken_;
        if (Fill(waste + (widest_ - sum))) {
            return true;
        }
        taken_ = saved;
        bars_.pop_back();
        return false;
    }

    const LengthScale& scale_;
    const std::vector<StairLength>& capacities_;
    const StairLength widest_;
    std::uint64_t& steps_;
    const std::uint64_t budget_;
    std::vector<Kind> kinds_;
    StairLength total_;
    std::size_t target_ = 0;
    StairLength allowed_;
    std::vector<std::int64_t> left_;
    std::vector<std::int64_t> taken_;
    std::vector<std::vector<std::int64_t>> bars_;
    std::vector<SharesAlike> alike_;
    std::map<std::vector<std::int64_t>, std::size_t> failed_;
    bool outOfBudget_ = false;
};

std::vector<StairLength> Capacities(const LengthScale& scale, const CutRule& rule,
                                    const Classes& classes) {
    const unsigned masks = 1U << (classes.widths.size() + 1);
    std::vector<StairLength> capacities(masks);
    for (unsigned mask = 1; mask < masks; ++mask) {
        capacities[mask] =
            scale.Horizontal(rule.stockLength, 1) - Overhead(scale, rule, classes, mask);
    }
    return capacities;
}

// The most room any bar can give to shares: L + k for square pieces alone, L + k·√D/b − the
// narrowest wedge for angled ones.
StairLength Widest(const LengthScale& scale, const std::vector<StairLength>& capacities,
                   bool anySquare) {
    if (capacities.size() <= 2) {
        return capacities[1];
    }
    return anySquare && scale.Compare(capacities[1], capacities[2]) > 0 ? capacities[1]
                                                                        : capacities[2];
}

// Martello and Toth's bound for bars of room capacity each, on shares (with their counts)
// sorted longest first: for each K up to half a bar, the pieces above capacity − K and those
// above half a bar need a bar each, and those from K to half a bar fill what the latter leave,
// and more bars.
std::int64_t PairingBound(const LengthScale& scale, const std::vector<SharesAlike>& shares,
                          StairLength capacity) {
    const std::size_t n = shares.size();
    std::vector<StairLength> prefix(n + 1);
    std::vector<std::int64_t> counts(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] + shares[i].count * shares[i].share;
        counts[i + 1] = counts[i] + shares[i].count;
    }
    // Shares above half a bar: [0, half).
    std::size_t half = 0;
    while (half < n && scale.Compare(2 * shares[half].share, capacity) > 0) {
        ++half;
    }
    std::int64_t best = 0;
    std::size_t above = 0; // [0, above) exceed capacity − K
    // K runs through 0 and the shares up to half a bar, smallest first; [half, from) are ≥ K.
    for (std::size_t from = n + 1; from-- > half;) {
        const StairLength limit = from == n ? StairLength{} : shares[from].share;
        const std::size_t withK = from == n ? n : from + 1;
        while (above < half && scale.Compare(shares[above].share + limit, capacity) > 0) {
            ++above;
        }
        const StairLength large = prefix[half] - prefix[above];
        const StairLength small = prefix[withK] - prefix[half];
        const StairLength left = small - ((counts[half] - counts[above]) * capacity - large);
        std::int64_t bound = counts[half];
        if (scale.Sign(left) > 0) {
            bound += static_cast<std::int64_t>(scale.CeilQuotient(left, capacity));
        }
        best = std::max(best, bound);
    }
    return best;
}

} // namespace

StairLength UsedLength(const LengthScale& scale, const CutRule& rule,
                       const std::vector<PlanPiece>& pieces,
                       const std::vector<std::size_t>& order) {
    const StairLength k = Kerf(scale, rule);
    const StairLength kc = AngledKerf(scale, rule);
    CutEnd end;
    StairLength farthest;
    for (const std::size_t index : order) {
        const PlanPiece& piece = pieces[index];
        StairLength start;
        if (end.kind == CutEnd::Kind::Square) {
            start = end.bottom + k;
        } else if (end.kind == CutEnd::Kind::Slanted) {
            // Cut the slanted face off; square it up unless the next piece nests with it.
            start = end.bottom + kc;
            if (!piece.angled || piece.width != end.width) {
                start = start + scale.Slant(end.width, 1);
            }
        }
        if (piece.angled) {
            end = {CutEnd::Kind::Slanted, start + piece.edge, piece.width};
            farthest = end.bottom + scale.Slant(piece.width, 1);
        } else {
            end = {CutEnd::Kind::Square, start + piece.edge, 0};
            farthest = end.bottom;
        }
    }
    return farthest;
}

bool FitsStock(const LengthScale& scale, const CutRule& rule, const PlanPiece& piece) {
    return scale.Compare(UsedLength(scale, rule, {piece}, {0}),
                         scale.Horizontal(rule.stockLength, 1)) <= 0;
}

std::int64_t StockLowerBound(const LengthScale& scale, const CutRule& rule,
                             const std::vector<PlanPiece>& pieces) {
    if (pieces.empty()) {
        return 0;
    }
    const Classes classes = ClassesOf(pieces);
    const bool anySquare = std::any_of(pieces.begin(), pieces.end(),
                                       [](const PlanPiece& piece) { return !piece.angled; });
    const std::vector<StairLength> capacities = Capacities(scale, rule, classes);
    const StairLength widest = Widest(scale, capacities, anySquare);
    StairLength total;
    std::int64_t alone = 0;
    for (const PlanPiece& piece : pieces) {
        const StairLength share = Share(scale, rule, piece);
        total = total + share;
        alone += scale.Compare(2 * share, widest) > 0 ? 1 : 0;
    }
    return std::max(alone, static_cast<std::int64_t>(scale.CeilQuotient(total, widest)));
}

CuttingPlan PlanCutting(const LengthScale& scale, const CutRule& rule,
                        const std::vector<PlanPiece>& pieces, std::uint64_t stepBudget) {
    CuttingPlan plan;
    std::vector<PlanPiece> fitting;
    std::vector<std::size_t> original;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (FitsStock(scale, rule, pieces[i])) {
            fitting.push_back(pieces[i]);
            original.push_back(i);
        } else {
            plan.unfit.push_back(i);
        }
    }
    if (!plan.unfit.empty()) {
        CuttingPlan part = PlanCutting(scale, rule, fitting, stepBudget);
        for (StockBar& bar : part.bars) {
            for (std::size_t& piece : bar.pieces) {
                piece = original[piece];
            }
        }
        part.unfit = std::move(plan.unfit);
        return part;
    }
    if (pieces.empty()) {
        return plan;
    }
    const Classes classes = ClassesOf(pieces);
    const bool anySquare = std::any_of(pieces.begin(), pieces.end(),
                                       [](const PlanPiece& piece) { return !piece.angled; });
    const std::vector<StairLength> capacities = Capacities(scale, rule, classes);
    const StairLength widest = Widest(scale, capacities, anySquare);

    std::vector<Item> items;
    items.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        items.push_back({Share(scale, rule, pieces[i]), classes.Of(pieces[i]), i});
    }
    std::stable_sort(items.begin(), items.end(), [&scale](const Item& x, const Item& y) {
        const int order = scale.Compare(x.share, y.share);
        return order != 0 ? order > 0 : x.cls < y.cls;
    });

    std::vector<SharesAlike> alike;
    for (const Item& item : items) {
        if (alike.empty() || !(alike.back().share == item.share)) {
            alike.push_back({item.share, 0});
        }
        ++alike.back().count;
    }

    // First fit, longest first: the plan to beat.
    std::vector<std::size_t> best(items.size());
    std::vector<StairLength> sums;
    std::vector<unsigned> masks;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Bars only fill up: those an alike piece did not fit before still do not.
        const bool likeBefore =
            i > 0 && items[i - 1].share == items[i].share && items[i - 1].cls == items[i].cls;
        std::size_t bar = likeBefore ? best[i - 1] : 0;
        for (; bar < sums.size(); ++bar) {
            ++plan.steps;
            const unsigned mask = masks[bar] | 1U << items[i].cls;
            if (scale.Compare(sums[bar] + items[i].share, capacities[mask]) <= 0) {
                break;
            }
        }
        if (bar == sums.size()) {
            sums.emplace_back();
            masks.push_back(0U);
        }
        sums[bar] = sums[bar] + items[i].share;
        masks[bar] |= 1U << items[i].cls;
        best[i] = bar;
    }
    std::size_t bestCount = sums.size();
    // No bar holds more pieces than the shortest ones that fill the widest room.
    std::size_t most = 0;
    StairLength shortest;
    for (std::size_t i = items.size(); i-- > 0;) {
        shortest = shortest + items[i].share;
        if (scale.Compare(shortest, widest) > 0) {
            break;
        }
        ++most;
    }
    plan.lowerBound =
        std::max({StockLowerBound(scale, rule, pieces), PairingBound(scale, alike, widest),
                  static_cast<std::int64_t>((items.size() + most - 1) / most)});

    // Try every count from the bound up: the first that packs is the fewest.
    BarSearch search(scale, items, capacities, widest, plan.steps, stepBudget);
    for (auto target = static_cast<std::size_t>(plan.lowerBound); target < bestCount; ++target) {
        std::vector<std::size_t> assignment(items.size());
        const BarSearch::Answer answer = search.Pack(target, assignment);
        if (answer == BarSearch::Answer::Packed) {
            best = assignment;
            bestCount = target;
            break;
        }
        if (answer == BarSearch::Answer::OutOfBudget) {
            plan.proof = PlanProof::Unproved;
            break;
        }
        plan.lowerBound = static_cast<std::int64_t>(target) + 1;
    }

    // Square pieces first, then each class of angled pieces, narrowest first; longest first in
    // each, as the items are already ordered.
    std::vector<std::vector<std::size_t>> bars(bestCount);
    for (int cls = 0; cls <= static_cast<int>(classes.widths.size()); ++cls) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].cls == cls) {
                bars[best[i]].push_back(items[i].piece);
            }
        }
    }
    const StairLength stock = scale.Horizontal(rule.stockLength, 1);
    for (std::vector<std::size_t>& order : bars) {
        StockBar bar;
        bar.used = UsedLength(scale, rule, pieces, order);
        const bool lastAngled = pieces[order.back()].angled;
        const StairLength rest =
            stock - bar.used - (lastAngled ? AngledKerf(scale, rule) : Kerf(scale, rule));
        bar.offcut = scale.Sign(rest) > 0 ? rest : StairLength{};
        bar.pieces = std::move(order);
        plan.bars.push_back(std::move(bar));
    }
    return plan;
}

} // namespace varnholt::calc
