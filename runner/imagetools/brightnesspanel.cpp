/*
 * Steps brightness and contrast on the stage picture and keeps the small view state that a widget
 * can copy. A step counts first, then takes the picture now on the stage, changes its pixels, puts
 * it back and repaints. Steps therefore build on each other, and the counters only tally them.
 */
#include "runner/imagetools/brightnesspanel.h"

#include "runner/pagescript/pictureimage.h"
#include "runner/pixels/effects.h"

namespace runner::imagetools {

using pagescript::toImage;
using pagescript::toPicture;

void BrightnessPanel::toggle() {
    if (m_view.visible)
        hide();
    else
        open();
}

void BrightnessPanel::open() {
    m_brightnessSteps = m_contrastSteps = 0;
    showCounters();
    m_view.visible = true;
}

void BrightnessPanel::hide() {
    m_view.visible = false;
}

void BrightnessPanel::showCounters() {
    m_view.brightnessValue = QString::number(m_brightnessSteps);
    m_view.contrastValue = QString::number(m_contrastSteps);
}

void BrightnessPanel::brightness(int direction) {
    m_brightnessSteps += direction;
    showCounters();
    pixels::Picture picture = toPicture(m_stage.picture());
    // One click adds 5 or -5, so three plus clicks are three separate additions with the counter
    // at 3.
    pixels::addToAll(picture, direction * toolStep);
    m_stage.setPicture(toImage(picture));
    m_stage.repaintNow();
}

void BrightnessPanel::contrast(int direction) {
    m_contrastSteps += direction;
    showCounters();
    pixels::Picture picture = toPicture(m_stage.picture());
    pixels::scaleContrast(picture, pixels::contrastFactor(direction * toolStep));
    m_stage.setPicture(toImage(picture));
    m_stage.repaintNow();
}

void BrightnessPanel::label15Click() {
    brightness(+1);
}
void BrightnessPanel::label16Click() {
    brightness(-1);
}
void BrightnessPanel::label19Click() {
    contrast(+1);
}
void BrightnessPanel::label20Click() {
    contrast(-1);
}

void BrightnessPanel::label21Click(const SaveRequest& request) {
    m_saver.save(request, m_stage.picture());
}

void BrightnessPanel::label22Click() {
    // Only the counters go back to 0; the changed picture stays on the stage.
    m_brightnessSteps = m_contrastSteps = 0;
    showCounters();
    hide();
}

} // namespace runner::imagetools
