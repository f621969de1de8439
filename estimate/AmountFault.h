#pragma once

// What an amount call met that could not become an amount: a value that could not be formed (not
// finite, over a base that is not positive), or one beyond 32 bits.
struct AmountFault {
    bool unformed = false;
    bool overflow = false;
    explicit operator bool() const { return unformed || overflow; }
    AmountFault& operator|=(const AmountFault& other) {
        unformed = unformed || other.unformed;
        overflow = overflow || other.overflow;
        return *this;
    }
};
