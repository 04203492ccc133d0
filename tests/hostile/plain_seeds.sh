#!/bin/sh
# Labels hostile scenes that once came out apart in a plain run, both ways, and compares their digests.
# The first three kept a contour label's width over positions while keeping one measured the label again; the fourth
# put back the erase of a text of stretched spacing without laying it out, which moves its point by a rounding; the last
# two took a label that its move left where it was as overlapping, without scoring it again and so without the layout
# that moves such a text once more.
program="$1"
status=0
for seed in 4924620373234802768 13296605117166391100 15661523371448801882 14486939536995993569 8860263733843058580 \
  9380613550352992543; do
  ordinary=$(HOSTILE_DIGEST=1 "$program" 0 0 60 "$seed" | grep '^digest ')
  plain=$(PONDRA_PLAIN=1 HOSTILE_DIGEST=1 "$program" 0 0 60 "$seed" | grep '^digest ')
  if [ -z "$ordinary" ] || [ "$ordinary" != "$plain" ]; then
    echo "seed $seed: '$ordinary' against plain '$plain'"
    status=1
  fi
done
exit $status
