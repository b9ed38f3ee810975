# PCBWay: lower-case Protel names, inner layers .gl2 to .gl7, one merged drill file. A
# missing outline ("lack of keepout layer") is its most common rejection.
maker = PCBWay
title = PCBWay
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = merged
tool-table = no
inner-layers = 6

[names]
top-copper = {board}.gtl
bottom-copper = {board}.gbl
inner-copper = {board}.gl{layer}
top-mask = {board}.gts
bottom-mask = {board}.gbs
top-silk = {board}.gto
bottom-silk = {board}.gbo
top-paste = {board}.gtp
bottom-paste = {board}.gbp
outline = {board}.gko
mechanical = omit
drill = {board}.drl
drill-plated = yes
drill-non-plated = yes
top-pad-master = omit
bottom-pad-master = omit
