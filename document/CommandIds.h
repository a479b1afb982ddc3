#pragma once

// Command ids of the Edit and Options menus, as the menus, toolbar and accelerators know them.
enum CommandId : int {
    kIdEditSite = 32770,
    kIdEditEpoch = 32772,
    kIdEditCurrentTime = 32776,
    kIdOptionsSaveAsDefaults = 32780,
    kIdOptionsLoadDefaults = 32781,
    kIdEditTimeZone = 32783,
    kIdOptionsElevMin = 32785,
    kIdOptionsUseCurtain = 32786,
    kIdOptionsGdop = 32787,
    kIdOptionsPdop = 32788,
    kIdOptionsHdop = 32789,
    kIdEditSvs = 32790,
    kIdOptionsVdop = 32794,
    kIdOptionsTdop = 32795,
    kIdOptions2D = 32796,
    kIdOptions3D = 32797,
    kIdIncTime = 32801,
    kIdDecTime = 32802,
};

// A menu item's state: enabled, with a check mark, with a radio mark.
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool radio = false;
    bool operator==(const CommandState&) const = default;
};
