/*
 * Shows a load value as a fill and a percentage, and reports completion one step after the full
 * bar was shown.
 */
#include "shell/scenes/progress_bar.h"

#include <string>

void ProgressBar::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  m_fillImage = GetComponent<engine::Image>();
  m_fillText = GetComponent<engine::Text>();
  m_value = 0;
  m_isDone = false;
  done_raised_ = false;
}

void ProgressBar::Step() {
  Initialize();
  if (m_isDone) {
    if (done_raised_) return;
    done_raised_ = true;
    OnDoneEvent.Invoke();
    OnDoneEvent.Clear();
    OnChangeEvent.Clear();
    return;
  }
  OnChangeEvent.Invoke(m_value);
  if (m_fillImage) m_fillImage->SetFillAmount(m_value);
  // Exactly 1 still reads "100%"; the next step returns before it gets here.
  if (m_fillText)
    m_fillText->text = m_value > 1 ? std::string(" Done!") : std::to_string(static_cast<int>(m_value * 100)) + "%";
  m_isDone = m_value >= 1;
}
