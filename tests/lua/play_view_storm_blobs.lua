-- The storm arena and then the blob works, walked from end to end into the
-- Blobbest's arena, played by the controls: the view keeps to the map and
-- keeps the hero, on the way, in the fights and after a restart
-- (support/view.lua).
require("support.view").group({"thunder", "blobs"})
