#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The comma-separated fields of one line of a record, as views of the record's text (not copied).
// An empty line has no fields; "a," has two, the second empty.
class CLineFields
{
  public:
    CLineFields() = default;
    explicit CLineFields(std::string_view line);

    std::size_t Count() const { return fields_.size(); }
    // Fields are numbered from 1.
    std::string_view Field(std::size_t number) const { return fields_[number - 1]; }

  private:
    std::vector<std::string_view> fields_;
};
