#pragma once

#include "RecordingCanvas.h"

#include "views/TextBox.h"

#include <sstream>
#include <string>
#include <vector>

// The box a recorded text covers.
inline Rect BoxOf(const CanvasCall& text)
{
    return TextBox(text.points[0], RecordingCanvas::TextExtent(text.text, text.state.font), text.state.align);
}

// Every pair of texts that cover each other, for a failure message; empty when none do.
inline std::string OverlappingTexts(const std::vector<CanvasCall>& texts)
{
    std::ostringstream pairs;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (Overlap(BoxOf(texts[i]), BoxOf(texts[j])))
                pairs << " \"" << texts[i].text << "\"/\"" << texts[j].text << "\"";
        }
    }
    return pairs.str();
}
