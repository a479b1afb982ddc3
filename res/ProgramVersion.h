#pragma once

// The program's version, "0.1": the project's version in the build, which the package, the
// metadata, the About box and --version all show.
const char* ProgramVersion();
