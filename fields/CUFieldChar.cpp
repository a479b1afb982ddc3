/*
 * Limits a one-position stretch to the characters in allowed_. Validate checks the raw typed byte
 * against that set, and Write then stores its upper-case form both in the owner's text and in
 * current_.
 */
#include "fields/CUFieldChar.h"

#include "fields/FieldText.h"

#include <utility>

CUFieldChar::CUFieldChar(CField& owner, int position, std::string allowed)
    : CUField(owner, position, 1), allowed_(std::move(allowed)), current_(At(position))
{
}

bool CUFieldChar::Validate(Ui& /*ui*/)
{
    const char typed = At(Start());
    if (allowed_.find(typed) == std::string::npos)
        return false;
    Write(ToUpperLetter(typed));
    return true;
}

void CUFieldChar::Write(char c)
{
    Put(Start(), c);
    current_ = c;
}
