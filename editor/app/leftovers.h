// What earlier runs of the editor left behind, removed as the editor starts: the work folders
// of editors that were killed (a run that ends removes its own), and the mail folders of
// editors that have ended or whose last mail is a day old.
#pragma once

namespace tav::app {

// Answers how many folders went.
int RemoveLeftoversOfEarlierRuns();

}  // namespace tav::app
