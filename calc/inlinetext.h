// A UTF-8 text that keeps up to Capacity bytes inside itself, so that filling it touches no heap;
// only a longer text moves to an ordinary string.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace varnholt {

// Text grows through append, and every read goes through view, which picks the buffer or the
// string by whether overflow_ is empty. A view points into the object, so a later append or the
// object's end can leave it dangling.
template <std::size_t Capacity> class InlineText {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InlineText() = default;
    InlineText(std::string_view text) { append(text); }

    InlineText& append(std::string_view text) {
        // With Capacity 8 and 5 bytes held, 3 more still fit; a fourth moves all 9 to overflow_,
        // where later appends go too.
        if (overflow_.empty() && size_ + text.size() <= Capacity) {
            std::memcpy(inline_ + size_, text.data(), text.size());
            size_ += text.size();
        } else {
            if (overflow_.empty()) {
                overflow_.assign(inline_, size_);
            }
            overflow_ += text;
        }
        return *this;
    }
    InlineText& operator+=(std::string_view text) { return append(text); }

    std::string_view view() const {
        return overflow_.empty() ? std::string_view(inline_, size_) : std::string_view(overflow_);
    }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    // Not null-terminated when the inline bytes fill Capacity exactly, so pair it with size().
    const char* data() const { return view().data(); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }

    friend bool operator==(const InlineText& text, std::string_view other) {
        return text.view() == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const InlineText& text) {
        return out << text.view();
    }

private:
    char inline_[Capacity]{};
    // Counts inline bytes only; it stops changing once overflow_ is in use.
    std::size_t size_ = 0;
    std::string overflow_;
};

} // namespace varnholt
