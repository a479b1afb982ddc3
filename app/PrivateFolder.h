#pragma once

#include <QString>

// Whether `folder` is one only this user can enter, so that nobody else can take the names inside
// it first: made (owner only) when missing; refused when it is a link, belongs to another user or
// is open to others. Windows keeps its pipes' names apart by itself: always true there.
bool IsPrivateFolder(const QString& folder);
