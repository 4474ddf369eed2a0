; A test program that tells its own outcome: run it with --print-port BFFE --exit-port BFFF.
        ORG     $1000
        LDX     #text
loop    LDA     ,X+
        BEQ     end
        STA     $BFFE           ; each byte to stdout
        BRA     loop
end     CLR     $BFFF           ; the exit status: 0, passed
text    FCC     "ok"
        FCB     10,0
